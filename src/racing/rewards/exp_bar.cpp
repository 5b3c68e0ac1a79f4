/*
 * Draws the player's name, level, stars and progress on one bar, holding no experience count of
 * its own. flush pulls the whole state from the meter on the menu, while the other methods show
 * values the meter pushes in during a fill. A burst begun by explode stays on until the next flush
 * hides it.
 */
#include "racing/rewards/exp_bar.h"

#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/label.h"
#include "framework/menus/zu_menu.h"
#include "framework/zu.h"
#include "racing/rewards/exp_meter.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

constexpr std::size_t longest_whole_name = 12;
constexpr std::size_t shortened_name = 10;

// Counts characters, not bytes, so that an accented letter is never cut in half.
std::string shortened(const std::string& name) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx, so the mask picks them
    // out.
    const bool continues_a_character = (name[i] & 0xC0) == 0x80;
    if (!continues_a_character) {
      starts.push_back(i);
    }
  }
  // Twelve characters stay whole; thirteen become the first ten and two dots. starts[10] is the
  // byte where the eleventh character begins, and it exists because more than twelve were counted.
  return starts.size() > longest_whole_name ? name.substr(0, starts[shortened_name]) + ".." : name;
}

}  // namespace

void exp_bar::flush() {
  const exp_meter& meter = *zu::core->menu->exp_meter;
  const exp_progress shown = meter.shown();
  update_labels(shown.level);
  update_bar(shown.exp, meter.tables.cap(shown.level));
  exp_total->set_text("");
  bar_explode->set_active(false);
  level_up->set_active(false);
}

void exp_bar::update_labels(int level) {
  const std::string& name = zu::core->save->username;
  if (name.empty()) {
    title->set_text("Driver level").shorter_forms({"Level"});
  } else {
    title->set_text(shortened(name));
  }
  const prestige rank = prestige::of(level);
  level_current->set_text(rank.maxed_out() ? "MAX" : std::to_string(rank.level));
  for (int i = 0; i < prestige::most_stars; ++i) {
    // Exactly one object is lit, as each pictures a whole group of stars; a rank without stars
    // lights none.
    stars[i]->set_active(i + 1 == rank.stars);
  }
}

void exp_bar::update_bar(int exp, int cap) {
  bar->set_fill_amount(static_cast<float>(exp) / static_cast<float>(cap));
  ratio->set_text(fmt::format("{}/{}", exp, cap));
}

void exp_bar::update_exp_total(int exp) {
  exp_total->set_text(fmt::format("+{} xp", exp));
}

void exp_bar::explode() {
  bar_explode->set_active(true);
  level_up->set_active(true);
}

}  // namespace kelvara
