/*
 * Builds the achievements page and hands its widgets to an achievements component that lives on
 * the page. The component is created first, since the filters, the tiles and their tap handlers
 * all refer to it, and its content grid must be set before the first tile goes in. Texts that
 * depend on progress start empty, and taps go back to the component's own methods.
 */
#include "engine/core/text.h"
#include "racing/rewards/achievements.h"
#include "scenes/menus/menus.h"
#include "scenes/rewards/rewards.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace palette = theme::palette;

constexpr float tile_height = 112;
constexpr float reward_width = 128;
// Entry i here, in filter_names and in book.filters is the same filter, and i is also cast to
// achievement_mode, so all of them must keep that enum's order.
constexpr auto filter_captions = std::to_array({"ALL", "TO DO", "COMPLETED", "CLAIM"});
constexpr auto filter_names =
    std::to_array({"filter_all", "filter_todo", "filter_completed", "filter_claim"});

void add_reward_line(ui::element& rewards, std::string_view sprite, int amount, color ink) {
  auto& line = theme::row(rewards);
  theme::icon(line, sprite, theme::icon_size, engine::colors::white);
  theme::text(line, engine::format_grouped(amount), theme::styles::number.colored(ink));
}

// Makes the parts for every state of a goal at once and leaves the choice between them to the
// holder of the returned pointers. The claim handler keeps references to book and goal, so both
// must outlive the button and stay at their addresses.
tile_achievement add_tile(achievements& book, achievement& goal) {
  auto& card = theme::card(*book.content).named(goal.id).row(theme::spacing).height(tile_height);
  tile_achievement tile{.root = &card.object()};
  const auto green = theme::shapes::card.filled(palette::cash.with_alpha(0.18f));
  tile.bg_green = &ui::add(card, "completed").fill().background(green).object();

  auto& medal = ui::add(card, "medal").size(72).background(theme::shapes::round(palette::well));
  theme::icon(medal, goal.icon, 40, palette::gems);

  auto& words = theme::column(card, 2).grow();
  theme::text(words, goal.title, theme::styles::heading);
  theme::text(words, goal.description, theme::styles::note);
  auto& progress = theme::row(words);
  tile.group_progress = &progress.object();
  tile.guage = &theme::progress_bar(progress);
  tile.guage->parent_element()->grow();
  tile.count = &theme::text(progress, "", theme::styles::number.sized(16));

  // The reward, the check and the claim button share this box of fixed width, so the words beside
  // it keep their room whichever is showing.
  auto& outcome = ui::add(card, "outcome").width(reward_width);
  auto& rewards = theme::column(outcome).width(reward_width);
  tile.group_reward = &rewards.object();
  add_reward_line(rewards, "currency_cash", goal.cash, palette::cash);
  add_reward_line(rewards, "currency_xp", goal.exp, palette::water);
  tile.check = &theme::icon(outcome, "icon_circle_check", 48, palette::cash).object();
  tile.button_claim = &theme::button(outcome, theme::looks::confirm, "CLAIM")
                           .named("claim_" + goal.id)
                           .width(reward_width)
                           .on_tap([&book, &goal] { book.claim_achievement(goal); })
                           .object();
  return tile;
}

}  // namespace

void build_achievements_page(stage& stage) {
  auto& page = menu_page(stage, zu_menu_state::main_menu_achievements, "achievements_page", "")
                   .column(theme::spacing);
  auto& book = page.object().add<achievements>();
  stage.menu.achievements = &book;

  auto& heading = theme::row(page, theme::spacing);
  theme::text(heading, "ACHIEVEMENTS", theme::styles::title);
  book.tally = theme::chip(heading, "icon_medal", "", palette::gems).value;
  theme::spacer(heading);
  add_exp_bar(stage.menu, heading);

  auto& filters = theme::row(page);
  for (std::size_t i = 0; i < book.filters.size(); ++i) {
    // The index is captured by value because the tap comes long after the loop has ended. For i =
    // 2 this gives the COMPLETED tab, named filter_completed, which toggles mode 2.
    const auto choose = [&book, i] { book.toggle_mode(static_cast<achievement_mode>(i)); };
    book.filters[i] = &theme::button(filters, theme::looks::tab, filter_captions[i])
                           .named(filter_names[i])
                           .grow()
                           .on_tap(choose);
  }

  book.content = &theme::scroll_grid(page, 2);
  // Taken by reference, as add_tile's handler holds on to the goal itself; a copy would be gone
  // after its pass.
  for (achievement& goal : book.achievement_list) {
    book.achievement_tiles.push_back(add_tile(book, goal));
  }
  auto& blank = theme::card(page).at(ui::anchor::center, {0, -64}).size(640, 280);
  theme::empty_state(blank, "icon_medal", "Nothing under this heading just now.");
  book.empty = &blank.object();
}

}  // namespace kelvara
