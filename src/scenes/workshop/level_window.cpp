/*
 * Builds the window in which a boat's skills are levelled, with totals on top and one row per
 * entry of a constant table. Each table entry points at the boat_profile field that holds the
 * skill's level, so a row and its button need no code of their own. The level_window component
 * keeps the widgets and gets the field back in level_up when a button is tapped.
 */
#include "garage/repair/level_window.h"

#include "boat_model/boat_profile.h"
#include "garage/prep/menu_prep.h"
#include "scenes/workshop/workshop.h"

namespace kelvara {
namespace {

constexpr float window_width = 520;

struct skill_row {
  const char* name;
  const char* title;
  const char* icon;
  // A pointer to a member names the field without a boat, so one table serves whichever profile it
  // is applied to.
  int boat_profile::*skill;
};

constexpr std::array<skill_row, 6> skills{{
    {"prestige", "PRESTIGE", "icon_crown", &boat_profile::level_prestige},
    {"sponsorship", "SPONSOR BONUS", "icon_sponsor", &boat_profile::level_sponsorship},
    {"fuel", "FUEL TANK", "icon_fuel", &boat_profile::level_fuel},
    {"hull", "HULL REPAIR DISCOUNT", "icon_boat", &boat_profile::level_hull},
    {"engine", "ENGINE REPAIR DISCOUNT", "icon_engine", &boat_profile::level_engine},
    {"prop", "PROP REPAIR DISCOUNT", "icon_propeller", &boat_profile::level_prop},
}};

void add_skill(level_window& window, ui::parent sheet, const skill_row& each) {
  auto& line = theme::row(sheet);
  // This reference is used only within the call, because a later emplace_back may move the rows.
  level_window::level_category& row = window.rows.emplace_back();
  row.skill = each.skill;
  row.guage = &add_guage(line, each.title, each.icon);
  row.level = &theme::text(line, "", theme::styles::heading).width(56).centered();
  // The handler may refer to each because it is an element of the skills table, which lives as
  // long as the program. A temporary skill_row passed here would leave it dangling.
  row.button_level_up = &theme::icon_button(line, "icon_plus")
                             .named(fmt::format("level_{}", each.name))
                             .on_tap([&window, &each] { window.level_up(each.skill); });
}

}  // namespace

void build_level_window(menu_prep& menu) {
  constexpr menu_state state = menu_state::prep_level_window;
  auto& window = add_studio_screen(menu, state).object().add<level_window>();
  menu.level_window = &window;

  auto& sheet = add_studio_sheet(menu, state, "BOAT LEVELS", window_width);
  // The skills' long names keep their line where the window draws text larger than designed.
  theme::grows_with_text(sheet, {window_width, 0});
  auto& totals = theme::grid(sheet, 3);
  window.level = theme::stat(totals, "LEVEL").value;
  window.exp_current = theme::stat(totals, "EARNED").value;
  window.exp = theme::stat(totals, "NEXT LEVEL").value;
  for (const skill_row& each : skills) {
    add_skill(window, sheet, each);
  }
  window.gem_notice = &theme::text(
      sheet, fmt::format("Short of XP: a level costs {} gems instead.", level_window::level_gems),
      theme::styles::note.colored(theme::palette::gems));
}

}  // namespace kelvara
