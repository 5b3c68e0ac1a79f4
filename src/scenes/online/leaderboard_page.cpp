#include <algorithm>
#include <cmath>

#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "online/leaderboard/menu_leaderboard.h"
#include "scenes/menus/menus.h"
#include "scenes/online/online.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace palette = theme::palette;

constexpr float rank_width = 88;
constexpr float value_width = 160;
constexpr float row_height = 56;
constexpr int tile_count = leaderboard_page::num_records_to_fetch;
// Below the column captions and their divider, in pixels at 1280x720.
constexpr float caption_band = 56;
/// Enough faint rows for the tallest window; as many show as the panel has room for.
constexpr int ghost_rows = 16;
/// What the designed window has room for.
constexpr int designed_ghost_rows = 6;
constexpr float note_width = 720;
constexpr float note_height = 168;
/// Between the rows of the list.
constexpr float list_gap = 4;
constexpr float least_height = 168;
constexpr float end_height = least_height;
constexpr ui::shape_style ghost_row{.fill = palette::card.with_alpha(0.35f),
                                    .radius = theme::corner};
constexpr ui::shape_style ghost_bar = theme::shapes::round(palette::muted.with_alpha(0.18f));

/// The columns of a row, as the header names them.
ui::element& columns(ui::parent parent) {
  return theme::row(parent, theme::spacing).padding({theme::spacing, 0});
}

tile_leaderboard_entry& add_tile(ui::parent rows, int index) {
  auto& card = theme::card(rows).named(fmt::format("rank_{}", index)).height(row_height);
  auto& tile = card.object().add<tile_leaderboard_entry>();
  tile.background = &ui::add(card, "highlight").fill();
  auto& line = columns(card).fill();
  tile.position = &theme::text(line, "", theme::styles::number).width(rank_width);
  tile.name = &theme::text(line, "", theme::styles::strong).plain().grow();
  tile.stat_value = &theme::text(line, "", theme::styles::number.colored(palette::gems))
                         .right_aligned()
                         .width(value_width);
  return tile;
}

/// A row of the empty board: its rank, and dim bars where the racer and the time would be.
ui::element& add_ghost_row(ui::parent rows, int rank) {
  auto& card = ui::add(rows, "ghost").height(row_height).background(ghost_row);
  auto& line = columns(card).fill();
  theme::text(line, std::to_string(rank), theme::styles::number.colored(palette::muted))
      .width(rank_width);
  const float name_width = 220 - 12.0f * static_cast<float>((rank - 1) % 6 + 1);
  ui::add(line, "name_bar").size(name_width, 14).background(ghost_bar);
  theme::spacer(line);
  ui::add(line, "time_bar").size(96, 14).background(ghost_bar);
  return card;
}

/// Shows as many of the empty board's faint rows as its panel has room for, so that a taller
/// window shows a longer table rather than a bare band under six rows.
class ghosts_fit : public component {
 public:
  void on_update() override {
    const float height = column->bounds().height();
    if (height <= 0) {
      return;  // not laid out yet: the designed rows stand until it is
    }
    const int fitting = std::clamp(
        static_cast<int>((height + theme::gap) / (row_height + theme::gap)), 1, ghost_rows);
    if (fitting == shown_) {
      return;
    }
    shown_ = fitting;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows[i]->show(static_cast<int>(i) < fitting);
    }
  }

  ui::element* column = nullptr;
  std::vector<ui::element*> rows;

 private:
  int shown_ = designed_ghost_rows;
};

/// The foot of a board that has fewer rows than the panel holds, as a new server's board has:
/// where the player stands and how a time gets on it, in the room that the rows leave.
class board_end : public component {
 public:
  void on_update() override {
    const bool shown =
        !board->_call_in_progress && board->status_line->text().empty() && !board->has_next_page();
    if (shown != card->shown()) {
      card->show(shown);
    }
    if (!shown) {
      return;
    }
    show_standing();
    // Down to the foot of the panel, and never shorter than its two lines need.
    const float rows_height = static_cast<float>(board->page.row_count) * (row_height + list_gap);
    const float wanted = std::max(least_height, list->bounds().height() - rows_height);
    if (std::abs(wanted - height_) >= 1) {
      height_ = wanted;
      card->height(wanted);
    }
  }

  menu_leaderboard* board = nullptr;
  ui::element* list = nullptr;
  ui::element* card = nullptr;
  ui::label* standing = nullptr;
  ui::label* how = nullptr;

 private:
  void show_standing() {
    const leaderboard_page& page = board->page;
    const zu_leaderboard_entry* own = page.player_rank_index >= 0
                                          ? &board->_current_leaderboard_results.at(
                                                static_cast<std::size_t>(page.player_rank_index))
                                          : nullptr;
    // A new account is listed before it has raced, with the board's blank in place of a time.
    const float blank = kvr_playfab_statistic_config::of(board->_target_statistic).default_value;
    if (own != nullptr && own->stat_value != blank) {
      const int racers = page.offset + page.row_count;
      standing->set_text(own->position == 1
                             ? std::string{"YOU LEAD THE BOARD"}
                             : fmt::format("YOU ARE {} OF {}", own->position, racers));
      how->set_text(own->position == 1
                        ? "A quicker time in a clean two-player race is the only way past you."
                        : "Beat the time above yours in a clean two-player race to move up.");
      return;
    }
    if (own != nullptr) {
      standing->set_text("NO TIME OF YOURS YET");
    } else {
      standing->set_text(page.row_count == 0 ? "NO TIMES YET" : "YOU ARE NOT ON THE BOARD YET");
    }
    how->set_text("Finish a clean two-player race and your quarter mile goes on the board.");
  }

  float height_ = least_height;
};

void add_board_end(menu_leaderboard& board, ui::scroll_view& rows) {
  auto& card = ui::add(rows, "board_end").height(end_height).background(ghost_row);
  card.column(theme::gap).justify(ui::align::center).align_items(ui::align::center);
  card.padding(theme::spacing);
  // On the list, which stays live while the card is hidden.
  auto& end = rows.object().add<board_end>();
  end.board = &board;
  end.list = &rows;
  end.card = &card;
  theme::icon(card, "icon_leaderboard", 48, palette::gems);
  end.standing = &theme::text(card, "", theme::styles::heading).centered();
  end.how = &theme::paragraph(card, "", theme::styles::body.colored(palette::muted)).centered();
  card.hide();
}

}  // namespace

void build_leaderboard_page(stage& stage) {
  auto& page =
      menu_page(stage, zu_menu_state::leaderboard, "leaderboard_page", "").column(theme::spacing);
  auto& board = page.object().add<menu_leaderboard>();
  stage.menu.leaderboard = &board;
  board._highlight_color = palette::water.with_alpha(0.28f);
  board._current_menu_state = MENU_STATE_LEADERBOARD::NONE;

  auto& heading = theme::row(page, theme::spacing);
  theme::icon(heading, "icon_leaderboard", 40, palette::gems);
  board.title = &theme::text(heading, "LEADERBOARD", theme::styles::title);
  theme::spacer(heading);
  theme::text(heading, "RESETS IN", theme::styles::caption);
  board.value_time_remaining = theme::chip(heading, "icon_timer", "--:--:--", palette::water).value;

  auto& main = theme::card(page).named("leaderboard_results").column(theme::gap).grow();
  board.leaderboard_main = &main.object();
  auto& captions = columns(main);
  theme::text(captions, "RANK", theme::styles::caption).width(rank_width);
  theme::text(captions, "RACER", theme::styles::caption).grow();
  theme::text(captions, "QUARTER MILE", theme::styles::caption).right_aligned().width(value_width);
  theme::divider(main);
  auto& rows = theme::scroll_list(main, list_gap);
  board.scroll_rect_results = &rows;
  for (int i = 0; i < tile_count; ++i) {
    board._go_leaderboard_entries.push_back(&add_tile(rows, i + 1));
  }
  add_board_end(board, rows);

  auto& loading = theme::column(page, theme::gap).at(ui::anchor::center).named("loading");
  auto& ring = theme::spinner(loading, 64);
  ring.spin = 0;
  auto& turner = loading.object().add<spinner>();
  turner.target = &ring.object();
  theme::text(loading, "LOADING", theme::styles::caption).centered();
  board.tile_loading = &loading.object();

  // An empty board keeps its lines: faint rows under the note that says why they are empty,
  // so the panel reads as a table waiting for times rather than a bare box.
  auto& status = ui::add(main, "leaderboard_status")
                     .fill({theme::spacing, caption_band, theme::spacing, theme::spacing})
                     .column(theme::spacing)
                     .justify(ui::align::center)
                     .align_items(ui::align::center);
  auto& ghosts = theme::column(status, theme::gap).fill().named("ghost_rows");
  auto& fit = ghosts.object().add<ghosts_fit>();
  fit.column = &ghosts;
  for (int rank = 1; rank <= ghost_rows; ++rank) {
    fit.rows.push_back(&add_ghost_row(ghosts, rank).show(rank <= designed_ghost_rows));
  }
  ui::add(status, "note_backing")
      .at(ui::anchor::center)
      .size(note_width, note_height)
      .background(theme::shapes::panel);
  theme::icon(status, "icon_cloud_off", 64, palette::muted);
  board.status_line = &theme::text(status, "", theme::styles::heading).centered();
  status.hide();
  // The status line hides with its row.
  board.status_line->object().set_active(true);

  auto& foot = theme::row(page, theme::spacing).named("leaderboard_foot");
  board.button_up = &theme::secondary_button(foot, "PREVIOUS", "icon_chevron_up")
                         .named("leaderboard_up")
                         .on_tap([&board] { board.prev_page(); })
                         .object();
  board.button_down = &theme::secondary_button(foot, "NEXT", "icon_chevron_down")
                           .named("leaderboard_down")
                           .on_tap([&board] { board.next_page(); })
                           .object();
  theme::spacer(foot);
  board.button_top_ranks = &theme::secondary_button(foot, "TOP RANKS", "icon_crown")
                                .named("top_ranks")
                                .on_tap([&board] { board.go_to_top(); })
                                .object();
  board.button_my_rank = &theme::primary_button(foot, "MY RANK", "icon_player")
                              .named("my_rank")
                              .on_tap([&board] { board.focus_current_player(); })
                              .object();

  // The way in: beside the other pages of the home screen's foot.
  scene_object* home_foot = stage.pages.find("home_foot");
  if (home_foot != nullptr) {
    theme::secondary_button(*home_foot->get<ui::element>(), "LEADERBOARD", "icon_leaderboard")
        .named("leaderboard")
        .on_tap([&menu = stage.menu] { menu.open(zu_menu_state::leaderboard); });
  }
}

}  // namespace kelvara
