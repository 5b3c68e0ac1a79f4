/*
 * Builds three windows for the end of an event, hidden from the start: a banner with one large
 * text, a desk with two timeslips beside a summary, and a promo dialog. The texts for results
 * start empty; each builder leaves pointers to its elements in the menu_event, directly or through
 * the timeslip it returns, and these are the handles for filling and showing them later. Taps go
 * the other way, from the buttons into the same menu_event. The handlers hold it by reference, so
 * it must outlive the windows.
 */
#include "scenes/career/career.h"
#include "scenes/rewards/rewards.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace palette = theme::palette;

// Two slips and the summary stand in one row, so the columns alone need 2 * 320 + 412 = 1052
// across, before the gaps.
constexpr float slip_width = 320;
constexpr float summary_width = 412;

void add_banner(menu_event& menu, ui::element& root) {
  auto& window = theme::screen(root, "banner").hide();
  menu.group_banner = &window.object();
  // High in the frame, over the far shore, so that the boat below it stays in view.
  auto& band = ui::add(window, "band")
                   .between({0, 0.62f}, {1, 0.88f})
                   .background(palette::ink.with_alpha(0.85f));
  menu.text_smash = &theme::text(band, "", theme::styles::hero.sized(144)).enter(ui::entrance::pop);
  // Enter is also the shortcut of the summary's CONTINUE, so showing both windows at once would
  // give one key two takers.
  theme::primary_button(theme::action_bar(window, ui::align::center), "TIMESLIP", "icon_receipt")
      .named("results_show")
      .width(280)
      .shortcut(engine::key::enter)
      .on_tap([&menu] { menu.toggle_buffer(); });
}

timeslip add_slip(ui::element& desk) {
  const ui::text_style& print = theme::styles::slip;
  // As long as what it prints, as a slip from the tower is: never a blank sheet under the times.
  auto& paper = theme::column(desk)
                    .named("timeslip")
                    .width(slip_width)
                    .padding(theme::margin)
                    .align_self(ui::align::start);
  paper.background(theme::shapes::paper).enter(ui::entrance::from_top);
  const auto rule = [&paper] {
    ui::add(paper, "rule").height(2).background(palette::ink.with_alpha(0.35f));
  };

  timeslip slip;
  slip.root = &paper.object();
  // Kept beside the labels so that whoever recolours a line can go back to the print's own colour.
  slip.ink = print.color;
  theme::text(paper, "KELVARA DRAG BOAT ASSOC.", print.sized(16)).centered().wrap();
  slip.name =
      &theme::text(paper, "", theme::styles::title.colored(palette::ink)).plain().centered();
  rule();
  // Taken by reference because the body fills the slip's own entries; a copy would leave their
  // pointers unset.
  for (timeslip::line& line : slip.lines) {
    auto& row = theme::row(paper);
    // Braced initialisers run left to right, so the label enters the row before the value. The
    // label grows and pushes the value to the far edge.
    line = {&row.object(), &theme::text(row, "", print.sized(20)).grow(),
            &theme::text(row, "", print.sized(20))};
  }
  rule();
  // The fixed height keeps the slip's length the same with the stamp shown or hidden.
  auto& foot = ui::add(paper, "foot").height(40);
  slip.winner_stamp = &theme::badge(foot, "WINNER", palette::cash).object();
  return slip;
}

void add_summary(stage& stage, menu_event& menu, ui::element& desk) {
  auto& sheet = theme::column(desk, theme::spacing).width(summary_width).padding(theme::spacing);
  // As wide as the driver's bar in it, which grows with the text.
  theme::grows_with_text(sheet, {summary_width, 0});
  sheet.background(theme::shapes::panel);
  menu.reward_result = &theme::text(sheet, "", theme::styles::hero.sized(64)).centered();
  menu.reward_time = &theme::text(sheet, "", theme::styles::number.sized(32)).centered();

  auto& reward = theme::column(sheet, theme::margin);
  // The group holds the purse and the experience bar, so hiding it takes both away, while the
  // facts below hang on the sheet itself and stay.
  menu.group_reward = &reward.object();
  auto& purse = theme::row(reward).justify(ui::align::center);
  menu.reward_cash = theme::chip(purse, "currency_cash", "", engine::colors::white).value;
  menu.reward_rp = theme::chip(purse, "currency_gem", "", engine::colors::white).value;
  add_exp_bar(stage.menu, reward);
  // What was raced, under what was won: a lost round has no purse, and its sheet no empty band.
  theme::divider(sheet);
  add_round_facts(sheet, round_facts_for::result);
  // The desk stretches the sheet to the row's height, and this takes up the slack, holding the
  // buttons at the foot.
  theme::spacer(sheet);

  auto& tools = theme::row(sheet);
  menu.button_display = &theme::secondary_button(tools, "LITE", "icon_receipt")
                             .named("timeslip_layout")
                             .grow()
                             .on_tap([&menu] { menu.toggle_display(); });
  theme::icon_button(tools, "icon_help").named("package_help").on_tap([&menu] {
    menu.toggle_race_package_info();
  });
  theme::primary_button(sheet, "CONTINUE")
      .named("results_continue")
      .shortcut(engine::key::enter)
      .on_tap([&menu] { menu.timeslip_toggle_continue(); });
}

void add_promo(menu_event& menu, ui::element& root) {
  auto& dialog = theme::dialog(root, "WHILE THE ENGINE COOLS").hide();
  menu.group_promo = &dialog.object();
  theme::picture(dialog, "promo_skiffwell").height(200);
  theme::paragraph(dialog, "Take a look at Skiffwell and pocket some gems.").centered();
  theme::secondary_button(dialog.footer(), "TAKE A LOOK").grow().on_tap([&menu] {
    menu.toggle_app_promo();
  });
  // Shares its name and handler with the summary's CONTINUE: a search by name can meet either
  // button, and timeslip_toggle_continue has to tell from the menu's state which window was left.
  theme::primary_button(dialog.footer(), "CONTINUE")
      .named("results_continue")
      .grow()
      .on_tap([&menu] { menu.timeslip_toggle_continue(); });
}

}  // namespace

void build_event_results(stage& stage, menu_event& menu, ui::element& root) {
  add_banner(menu, root);

  auto& window = theme::screen(root, "results").enter(ui::entrance::fade).hide();
  menu.group_timeslip = &window.object();
  // Stretching applies to the summary; the slips opt out with their own align_self and keep the
  // length of their print.
  auto& desk = theme::row(theme::safe_area(window), theme::margin).stretch_items();
  menu.player_timeslip = add_slip(desk);
  menu.rival_timeslip = add_slip(desk);
  add_summary(stage, menu, desk);

  add_promo(menu, root);
}

}  // namespace kelvara
