/*
 * Builds the windows that ask for an event's distance, rules and sponsor, along with the prize
 * table, index display and dial-in button that other screens can use too. add_step makes the
 * common frame, stores the window in the menu and returns a row, which each step fills with
 * choices whose taps call the menu. Labels that change later are appended to lists in the menu, so
 * building twice into one menu would double them. The sponsor step reads race_career::current
 * during the build, so the career and its payouts must be in place first.
 */
#include "racing/events/race_career.h"
#include "scenes/career/career.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace palette = theme::palette;

constexpr float choice_width = 360;

struct length_choice {
  race_length length;
  const char* name;
  const char* title;
  const char* pitch;
};
// The tap handlers keep references to these entries, which is sound because the table has static
// storage and outlives the loop that visits it. The same holds for the modes below.
constexpr std::array<length_choice, 2> lengths{{
    {race_length::drag_1000, "length_1000", "1000 FEET", "Short and sharp: the launch decides it."},
    {race_length::drag_quarter, "length_quarter", "QUARTER MILE", "The classic 1,320 feet."},
}};

struct mode_choice {
  race_mode mode;
  const char* name;
  const char* title;
  const char* icon;
  const char* pitch;
};
constexpr std::array<mode_choice, 3> modes{{
    {race_mode::drag_indexed, "mode_indexed", "INDEXED", "icon_target",
     "Get close to the index, never under."},
    {race_mode::drag_bracket, "mode_bracket", "BRACKET", "icon_timer",
     "Name your own time, then run it."},
    {race_mode::drag_heads_up, "mode_heads_up", "HEADS UP", "icon_flag",
     "First to the finish line wins."},
}};

/// A dimmed window under a question and the event's name. It gives the row for the answers.
ui::element& add_step(menu_event& menu, ui::element& root, scene_object*& window,
                      std::string question) {
  auto& step =
      theme::screen(root, "step").background(palette::scrim).enter(ui::entrance::fade).hide();
  // The parameter is a reference to the caller's pointer, so this sets menu.group_length,
  // group_type or group_sponsor itself.
  window = &step.object();
  auto& room = theme::safe_area(step).column(theme::gap).justify(ui::align::center);
  theme::text(room, std::move(question), theme::styles::title).centered();
  // Each step appends one label, so one build adds three, in the order length, type, sponsor, and
  // the venue has to be written to all of them.
  menu.venue_labels.push_back(
      &theme::text(room, "", theme::styles::body.colored(palette::water)).centered());
  return theme::row(room, theme::spacing)
      .justify(ui::align::center)
      .stretch_items()
      .padding({0, theme::gap});
}

ui::button& add_choice(ui::parent parent, const char* name, const char* title, const char* icon,
                       const char* pitch) {
  auto& tile = theme::tile(parent, title, icon, pitch).named(name).width(choice_width);
  tile.picture->size(144).set_color(palette::water);
  tile.title->set_style(theme::styles::title);
  return tile;
}

void add_length_step(menu_event& menu, ui::element& root) {
  auto& choices = add_step(menu, root, menu.group_length, "CHOOSE THE DISTANCE");
  for (const length_choice& each : lengths) {
    // Only the 1000 feet entry gets the bolt; a further length added to the table would show the
    // flag unless this choice grows too.
    const char* icon = each.length == race_length::drag_1000 ? "icon_bolt" : "icon_flag";
    add_choice(choices, each.name, each.title, icon, each.pitch).on_tap([&menu, &each] {
      menu.toggle_length(each.length);
    });
  }
}

void add_mode_step(menu_event& menu, ui::element& root) {
  auto& choices = add_step(menu, root, menu.group_type, "CHOOSE THE RULES");
  for (const mode_choice& each : modes) {
    // The column gives the tile, its details and the blocker one parent, which lets the blocker
    // cover the other two with a single fill.
    auto& stack = theme::column(choices);
    add_choice(stack, each.name, each.title, each.icon, each.pitch).on_tap([&menu, &each] {
      menu.toggle_type(each.mode);
    });
    auto& details = theme::row(stack);
    // In each branch the detail grows, which leaves the help button at the end of the row
    // whichever mode is built.
    if (each.mode == race_mode::drag_indexed) {
      add_index_display(menu, details).grow();
    } else if (each.mode == race_mode::drag_bracket) {
      add_dial_in_button(menu, details).grow();
    } else {
      theme::text(details, "No handicap, no breakout.", theme::styles::note).centered().grow();
    }
    // The suffix keeps the name distinct from the tile's: mode_bracket gives mode_bracket_help.
    theme::icon_button(details, "icon_help")
        .named(fmt::format("{}_help", each.name))
        .on_tap([&menu, &each] { menu.toggle_race_info(each.mode); });

    // Added last so that it lies over the tile and the details, and it stops input to the help
    // button as well. Indexed and bracket get one each, in that order; heads up has none and stays
    // open when the blockers are shown.
    if (each.mode != race_mode::drag_heads_up) {
      auto& blocker = ui::add(stack, "blocker").fill().block_input();
      blocker.background(theme::shapes::well.filled(palette::ink.with_alpha(0.85f)));
      theme::badge(blocker, "RIVALS RACE HEADS UP", palette::gems);
      menu.mode_blockers.push_back(&blocker.object());
    }
  }
}

tile_sponsor add_sponsor(menu_event& menu, ui::element& shelf, const sponsor_payout& tier) {
  // The caller appends the tile after this returns, so the size now is the position the tile will
  // have. Appending anything in between would make the button point at the wrong tile.
  const std::size_t index = menu.tile_sponsors.size();
  auto& card = theme::card(shelf).width(232);
  auto& banner = ui::add(card, "banner").height(104).column(theme::gap).justify(ui::align::center);
  banner.padding(theme::gap).background(theme::shapes::card.filled(tier.color));
  theme::picture(banner, "brand_" + tier.sponsor_name).height(48);

  tile_sponsor tile;
  tile.prizes = add_prize_table(card);
  theme::spacer(card);
  auto& enter = theme::secondary_button(card, "ENTER", "icon_ticket")
                    .named("sponsor_" + tier.sponsor_name)
                    .on_tap([&menu, index] {
                      // The tile is looked up by index at the tap: the one built here is a local
                      // that is returned by value, and growth of the vector may move its elements.
                      // The late look-up also picks up a calculated_sponsor set after the build.
                      menu.toggle_sponsor(menu.tile_sponsors[index].calculated_sponsor);
                    });
  // This is the button's own caption, so a fee written to it takes the place of the word ENTER.
  tile.entry_fee = enter.caption;
  auto& fallback = theme::row(card).justify(ui::align::center);
  theme::text(fallback, "Short of cash?", theme::styles::note);
  theme::icon(fallback, "currency_chip", 22, engine::colors::white);
  tile.entry_fee_bluechip = &theme::text(fallback, "", theme::styles::strong);
  return tile;
}

void add_sponsor_step(menu_event& menu, ui::element& root) {
  auto& shelf =
      add_step(menu, root, menu.group_sponsor, "CHOOSE A SPONSOR: BIGGER PURSE, FASTER FIELD");
  const std::vector<sponsor_payout>& tiers = race_career::current->sponsor_payouts;
  // The first payout gets no tile, so tile 0 stands for tiers[1], and four payouts make three
  // tiles. With one payout or none the loop does not run and the shelf stays empty.
  for (std::size_t i = 1; i < tiers.size(); ++i) {
    menu.tile_sponsors.push_back(add_sponsor(menu, shelf, tiers[i]));
  }
}

}  // namespace

prize_table add_prize_table(ui::parent parent) {
  const ui::text_style small = theme::styles::number.sized(16);
  prize_table table;
  for (prize_table::line& line : table.lines) {
    // The cells fill two columns in the order they are added: place and cash above, experience and
    // gems below. Swapping two of the calls would move the texts.
    auto& cells = theme::grid(parent, 2, 0).named("prize");
    line.root = &cells.object();
    line.place = &theme::text(cells, "", theme::styles::strong);
    line.cash =
        &theme::text(cells, "", theme::styles::number.colored(palette::cash)).right_aligned();
    line.exp = &theme::text(cells, "", small.colored(palette::water));
    line.gems = &theme::text(cells, "", small.colored(palette::gems)).right_aligned();
  }
  return table;
}

ui::element& add_index_display(menu_event& menu, ui::parent parent) {
  auto& display = theme::row(parent).height(theme::touch_size).padding({theme::spacing, 0});
  display.named("index").background(theme::shapes::well);
  theme::text(display, "INDEX", theme::styles::caption).grow();
  menu.index_displays.push_back(&theme::text(display, "", theme::styles::timer.sized(24)));
  return display;
}

ui::button& add_dial_in_button(menu_event& menu, ui::parent parent) {
  auto& button = theme::secondary_button(parent, "DIAL-IN", "icon_edit").named("event_dial_in");
  // Each button adds its own display to the list, so a new dial-in has to be written to every
  // entry to keep the screens alike.
  menu.dial_in_displays.push_back(&theme::text(button, "", theme::styles::timer.sized(24)));
  return button.on_tap([&menu] { menu.toggle_dial_in(); });
}

void build_event_steps(menu_event& menu, ui::element& root) {
  add_length_step(menu, root);
  add_mode_step(menu, root);
  add_sponsor_step(menu, root);
}

}  // namespace kelvara
