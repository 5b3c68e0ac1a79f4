#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "boat_model/boat_profile.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets/drawing.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "garage/current_boat.h"
#include "racing/events/tournament_board.h"
#include "scenes/career/career.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace palette = theme::palette;
using table = tournament_board::table;

constexpr float summary_width = 320;
// Three rounds of the ladder, with their lines, fit the strip at 1280x720 and the left edge snaps
// to a round's start: no name is cut at either edge.
constexpr float ladder_tile_width = 248;
constexpr float ladder_tile_height = 30;
constexpr float qualifier_width = 424;
constexpr float lines_width = 32;
constexpr float title_height = 40;
constexpr auto round_titles =
    std::to_array({"PRELIMINARIES", "QUARTER-FINALS", "SEMI-FINALS", "FINALS"});

/// Widens the two halves of the qualifying table into room that the strip would leave empty, as a
/// wide window does while no ladder stands beside it yet.
class qualifying_fill : public component {
 public:
  void on_update() override {
    const float shown_width = ui::layout::preferred_width(strip->content());
    const float at_design =
        shown_width - static_cast<float>(halves.size()) * (half_width_ - qualifier_width);
    const float room = strip->bounds().width() - at_design;
    const float wanted =
        qualifier_width + std::clamp(room / static_cast<float>(halves.size()), 0.0f, most_extra);
    if (std::abs(wanted - half_width_) < 1) {
      return;
    }
    half_width_ = wanted;
    for (ui::element* half : halves) {
      half->width(half_width_);
    }
  }

  ui::scroll_view* strip = nullptr;
  std::vector<ui::element*> halves;

 private:
  /// Beyond this a name and its time stand too far apart to read as one row.
  static constexpr float most_extra = qualifier_width / 2;
  float half_width_ = qualifier_width;
};

/// A ladder takes the whole height of the window; a round of two is only as tall as its two
/// portraits and the sheet beside them, and stands in the middle, with no empty band in either.
class board_fit : public component {
 public:
  void on_update() override {
    const bool ladder = board->scroll_rect->shown();
    if (ladder != full_height_) {
      full_height_ = ladder;
      room->grow(ladder ? 1 : 0);
    }
    if (!ladder) {
      own_boat->set_text(current_profile().get_string());
      rival_boat->set_text(rival_boat_name());
    }
  }

  ui::element* room = nullptr;
  tournament_board* board = nullptr;
  /// Under each portrait.
  ui::label* own_boat = nullptr;
  ui::label* rival_boat = nullptr;

 private:
  std::optional<bool> full_height_;
};

scene_object* add_highlight(ui::element& tile) {
  const ui::shape_style glow{.fill = palette::gems.with_alpha(0.12f),
                             .radius = theme::corner,
                             .outline_width = 2,
                             .outline = palette::gems};
  return &ui::add(tile, "own").fill().background(glow).object();
}

tile_tournament add_tile(ui::element& row, float text_size) {
  row.named("racer").padding({theme::gap, 0}).background(theme::shapes::card);
  tile_tournament tile{.rt = &row, .highlight = add_highlight(row)};
  tile.title = &theme::text(row, "", theme::styles::strong.sized(text_size)).plain().grow();
  tile.icon = &theme::icon(row, "icon_check", 18, palette::cash).object();
  tile.time = &theme::text(row, "", theme::styles::number.sized(text_size));
  return tile;
}

ui::element& add_titled_column(ui::parent parent, const char* title,
                               ui::align across = ui::align::center) {
  auto& column = theme::column(parent, 0);
  theme::text(column, title, theme::styles::heading)
      .height(title_height)
      .align_text(across, ui::align::start);
  return column;
}

table add_qualification(ui::scroll_view& board, qualifying_fill& fill) {
  // Over the second half: the strip may show that half alone beside the first round.
  auto& column = add_titled_column(board, "QUALIFYING: THE TOP 16 GO THROUGH", ui::align::end);
  auto& halves = theme::row(column, theme::spacing).stretch_items().grow();
  table qualifying{.root = &column.object(), .tiles = {}};
  ui::element* half = nullptr;
  for (int place = 1; place <= tournament::field_size; ++place) {
    if (place % (tournament::field_size / 2) == 1) {
      half = &theme::column(halves, theme::gap / 2).width(qualifier_width);
      fill.halves.push_back(half);
    }
    auto& row = theme::row(*half).grow();
    const color ink = place <= tournament::ladder_size ? palette::water : palette::danger;
    theme::text(row, std::to_string(place), theme::styles::heading.colored(ink))
        .width(36)
        .centered();
    qualifying.tiles.push_back(add_tile(row, 18));
  }
  return qualifying;
}

// Joins each pair of the column to the left to the place that its winner takes.
void draw_forks(ui::painter& brush, const ui::box& area, int forks) {
  const color ink = palette::water.with_alpha(0.8f);
  for (int i = 0; i < forks; ++i) {
    const auto at = [&](float across, float share) {
      return area.at({across, (static_cast<float>(i) + share) / static_cast<float>(forks)});
    };
    brush.polyline(std::array{at(0, 0.25f), at(0.5f, 0.25f), at(0.5f, 0.75f), at(0, 0.75f)}, 2,
                   ink);
    brush.line(at(0.5f, 0.5f), at(1, 0.5f), 2, ink);
  }
}

table add_round(ui::scroll_view& board, const char* title, int racers) {
  auto& group = theme::row(board, 0).stretch_items();
  auto& lead_in = theme::column(group, 0).width(lines_width).padding({0, title_height, 0, 0});
  if (racers < tournament::ladder_size) {
    const auto draw = [racers](ui::painter& brush, const ui::box& area) {
      draw_forks(brush, area, racers);
    };
    ui::add<ui::drawing>(lead_in, "lines", draw).grow();
  }
  // Where text is drawn larger than designed, the tiles widen with it and keep their names.
  auto& column = theme::grows_with_text(add_titled_column(group, title), {ladder_tile_width, 0});
  table round{.root = &group.object(), .tiles = {}};
  for (int i = 0; i < racers; ++i) {
    auto& cell = ui::add(column, "cell").grow();
    auto& row =
        theme::row(cell, 4).at(ui::anchor::center).size(ladder_tile_width, ladder_tile_height);
    theme::grows_with_text(row, {ladder_tile_width, 0});
    round.tiles.push_back(add_tile(row, 16));
    if (racers == 1) {
      theme::picture(cell, "trophy_gold").at(ui::anchor::center, {0, 104}).size(160);
    }
  }
  return round;
}

tile_tournament add_portrait(ui::element& pair, std::string_view portrait, ui::label*& boat) {
  auto& card = theme::card(pair).named("racer").width(360).padding(theme::margin);
  tile_tournament tile{.rt = &card, .highlight = add_highlight(card)};
  theme::picture(card, portrait).height(224);
  tile.title = &theme::text(card, "", theme::styles::title).plain().centered();
  // The boat that each brings; a run alone leaves the line blank, and the cards as tall.
  boat = &theme::text(card, "", theme::styles::strong.colored(palette::water))
              .named("boat")
              .plain()
              .centered();
  auto& result = theme::row(card).justify(ui::align::center);
  tile.icon = &theme::icon(result, "icon_circle_check", 32, palette::cash).object();
  tile.time = &theme::text(result, "", theme::styles::number.sized(32));
  return tile;
}

tournament_board& add_board(ui::element& room, board_fit& fit) {
  auto& panel = ui::add(room, "tournament_board").grow().background(theme::shapes::panel);
  auto& board = panel.object().add<tournament_board>();

  auto& strip =
      ui::add<ui::scroll_view>(panel, "tables", ui::scroll_axis::horizontal).fill(theme::spacing);
  strip.content().row(0).stretch_items();
  strip.edge_fade = palette::panel.with_alpha(1);
  strip.center_narrow_content = true;
  strip.snap_to_children = true;
  board.scroll_rect = &strip;
  auto& fill = panel.object().add<qualifying_fill>();
  fill.strip = &strip;
  board.qualification = add_qualification(strip, fill);
  for (int round = 0; round < tournament::ladder_rounds; ++round) {
    board.rounds[round] = add_round(strip, round_titles[round], tournament::ladder_size >> round);
  }
  board.winner = add_round(strip, "WINNER", 1);

  // In the panel's flow, so that a round of two gives the panel its height.
  panel.column(0).justify(ui::align::center).align_items(ui::align::center);
  panel.padding(theme::spacing);
  auto& pair = theme::row(panel, 2 * theme::margin).stretch_items();
  board.singles = {&pair.object(),
                   {add_portrait(pair, "portrait_player", fit.own_boat),
                    add_portrait(pair, "portrait_rival", fit.rival_boat)}};
  return board;
}

/// Lets the summary lay out in less room when its lines and buttons would not fit the window's
/// height, as a 16:9 or wider window with a dial-in or two buttons below would have them: the
/// event's badge, which the title repeats, gives way first.
class summary_fit : public component {
 public:
  void on_update() override {
    const float room = sheet->bounds().height();
    const float width = sheet->bounds().width();
    if (room <= 0) {
      return;
    }
    const float needed = ui::layout::preferred_height(*sheet, width);
    const bool shown = badge->object().active_self();
    if (shown && needed > room + slack) {
      badge->object().set_active(false);
    } else if (!shown && needed + badge_room < room - slack) {
      badge->object().set_active(true);
    }
  }

  ui::element* sheet = nullptr;
  ui::element* badge = nullptr;
  /// The badge's height with the gap above it.
  float badge_room = 0;

 private:
  /// Half a pixel either way is rounding, not a change of room.
  static constexpr float slack = 0.5f;
};

constexpr float badge_height = 96;

void add_summary(menu_event& menu, ui::element& room) {
  auto& sheet = theme::column(room)
                    .width(summary_width)
                    .padding(theme::spacing)
                    .background(theme::shapes::panel);
  menu.event_icon = &theme::picture(sheet).height(badge_height);
  auto& fit = sheet.object().add<summary_fit>();
  fit.sheet = &sheet;
  fit.badge = menu.event_icon;
  fit.badge_room = badge_height + theme::gap;
  menu.event_title = &theme::text(sheet, "", theme::styles::heading).centered();
  menu.event_class = &theme::text(sheet, "", theme::styles::note).centered().wrap();
  menu.event_status =
      &theme::text(sheet, "", theme::styles::heading.colored(palette::water)).centered();
  theme::divider(sheet);
  menu.prizes = add_prize_table(sheet);
  theme::divider(sheet);
  add_round_facts(sheet, round_facts_for::board);
  theme::spacer(sheet);

  menu.group_event_index = &add_index_display(menu, sheet).object();
  menu.button_dial_in = &add_dial_in_button(menu, sheet).object();
  menu.button_return = &theme::secondary_button(sheet, "GARAGE", "icon_garage")
                            .named("event_return")
                            .on_tap([&menu] { menu.toggle_return_to_map(); })
                            .object();
  menu.button_go = &theme::primary_button(sheet, "GO", "icon_flag")
                        .named("event_go")
                        .shortcut(engine::key::enter)
                        .on_tap([&menu] { menu.toggle_race(); });
}

}  // namespace

void build_event_board(menu_event& menu, ui::element& root) {
  auto& window = theme::screen(root, "board").enter(ui::entrance::fade).hide();
  menu.group_event = &window.object();
  auto& area = theme::safe_area(window).column(0).justify(ui::align::center);
  auto& room = theme::row(area, theme::spacing).stretch_items();
  auto& fit = window.object().add<board_fit>();
  menu.tournament_board = &add_board(room, fit);
  add_summary(menu, room);
  fit.room = &room;
  fit.board = menu.tournament_board;
}

}  // namespace kelvara
