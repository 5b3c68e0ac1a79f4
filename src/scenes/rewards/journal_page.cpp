/*
 * Builds the journal page with its scrolling list and the card for an empty journal. No day is
 * made here: the journal component gets a make_tile function that adds a blank day card to the
 * list and returns pointers to the parts to fill in.
 */
#include "racing/rewards/journal.h"
#include "scenes/menus/menus.h"
#include "scenes/rewards/rewards.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

constexpr float date_width = 112;

tile_journal add_day(ui::scroll_view& days) {
  auto& card = theme::card(days).named("day").row(theme::margin).stretch_items();
  auto& margin = theme::column(card, 0).width(date_width).align_items(ui::align::center);
  theme::icon(margin, "icon_calendar", theme::icon_size, theme::palette::water);
  auto& date = theme::text(margin, "", theme::styles::title);
  ui::add(card, "rule").width(2).background(theme::palette::water.with_alpha(0.5f));
  // Lines hold the names that players give their boats.
  auto& lines = theme::paragraph(card).plain().grow();
  return {&card.object(), &date, &lines};
}

}  // namespace

void build_journal_page(stage& stage) {
  auto& page = menu_page(stage, zu_menu_state::main_menu_journal, "journal_page", "JOURNAL");
  auto& diary = page.object().add<journal>();
  stage.menu.journal = &diary;

  auto& days = theme::scroll_list(page).fill();
  diary.content = &days;
  // The list is captured by reference; it sits on the same page as the component that holds this
  // function.
  diary.make_tile = [&days] { return add_day(days); };
  auto& blank = theme::card(page).size(640, 280);
  theme::empty_state(blank, "icon_journal",
                     "Your races, boats and rewards will be written down here.");
  diary.empty = &blank.object();
}

}  // namespace kelvara
