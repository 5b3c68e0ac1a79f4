/*
 * Drives the leaderboard panel: a choice of view or page sets the state and offset, and refresh
 * turns them into one backend call whose answer fills the tiles. The page rules decide which rows
 * are shown and which buttons appear, and they are updated from each result before the buttons are
 * set again. One call runs at a time, guarded by a flag that the answer lowers. Beside this, a
 * routine rewrites the time left until the reset once a second, from the reset time that the last
 * answer brought.
 */
#include "online/leaderboard/menu_leaderboard.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "framework/zu.h"
#include "online/zu_mobile.h"

namespace kelvara {
namespace {

constexpr float tick_seconds = 1;

}  // namespace

// -- The panel ------------------------------------------------------------------------------------

zu_playfab& menu_leaderboard::backend() const {
  return playfab != nullptr ? *playfab : *zu::core->mobile->playfab;
}

// Unlike page.clear(), which keeps the offset, this puts the page back to the top of the board, as
// another statistic's offset would mean nothing here. A statistic without a name leaves the title
// as it was.
void menu_leaderboard::reset() {
  page = {};
  _next_reset_time.reset();
  _current_leaderboard_results.clear();
  const std::string& name = kvr_playfab_statistic_config::of(_target_statistic).leaderboard_name;
  if (!name.empty()) {
    title->set_text(name);
  }
}

void menu_leaderboard::load_metadata() {
  reset();
  tile_loading->set_active(false);
  // The tiles come top first from the scene; that order is the order of the rows.
  for (tile_leaderboard_entry* tile : _go_leaderboard_entries) {
    tile->set_highlight_color(_highlight_color);
    tile->clear();
  }
  // Uses the state already set, so a panel at NONE is only prepared, while MAIN_TOP or MAIN_SELF
  // starts loading at once.
  switch_menu(_current_menu_state, _target_statistic);
}

void menu_leaderboard::switch_menu(MENU_STATE_LEADERBOARD state, KVR_STATISTIC statistic) {
  object().set_active(true);
  leaderboard_main->set_active(false);
  if (statistic != _target_statistic) {
    _target_statistic = statistic;
    reset();
  }
  switch (state) {
    case MENU_STATE_LEADERBOARD::MAIN_TOP:
      // refresh(false) asks from page.offset, so it must be zero first. MAIN_SELF needs no such
      // step: the offset is not sent, and page.take sets it from the ranks that come back.
      page.offset = 0;
      leaderboard_main->set_active(true);
      refresh(false);
      break;
    case MENU_STATE_LEADERBOARD::MAIN_SELF:
      leaderboard_main->set_active(true);
      refresh(true);
      break;
    case MENU_STATE_LEADERBOARD::NONE:
      break;
  }
  _current_menu_state = state;
}

void menu_leaderboard::show_buttons(bool shown) {
  for (scene_object* button : {button_up, button_down, button_top_ranks, button_my_rank}) {
    button->set_active(shown);
  }
}

void menu_leaderboard::show_status(const char* text) {
  status_line->set_text(text == nullptr ? "" : text);
  // The line stands in a row with its icon.
  status_line->parent_element()->show(text != nullptr);
}

// Clears the old rows, asks for new ones and leaves the rest to the answer. With around_player the
// backend picks the stretch of ranks; without it the stretch starts at page.offset, which callers
// set beforehand.
void menu_leaderboard::refresh(bool around_player) {
  zu_playfab& client = backend();
  if (_call_in_progress) {
    return;
  }
  if (!client.playfab_is_logged_in()) {
    // Nothing can load, and rows from before would be stale; the way to try again stays.
    page.clear();
    // The page has no rows now but keeps its offset, so the next button goes while the previous
    // one may stay. With no rows, the top and own-rank buttons both lead through switch_menu back
    // to here, which makes them the way to try again.
    _current_leaderboard_results.clear();
    for (tile_leaderboard_entry* tile : _go_leaderboard_entries) {
      tile->clear();
    }
    show_status(offline_text);
    button_up->set_active(page.has_prev_page());
    button_down->set_active(page.has_next_page());
    button_top_ranks->set_active(true);
    button_my_rank->set_active(true);
    return;
  }
  show_status(nullptr);
  page.clear();
  // Raised before the request goes out, so that an answer delivered within the call itself would
  // still be the last to change it.
  _call_in_progress = true;
  show_buttons(false);
  _next_reset_time.reset();
  _current_leaderboard_results.clear();
  for (tile_leaderboard_entry* tile : _go_leaderboard_entries) {
    tile->clear();
  }
  tile_loading->set_active(true);

  // Captured by value: the rows are unpacked as the statistic that was asked for, even if
  // _target_statistic changes during the wait.
  const KVR_STATISTIC statistic = _target_statistic;
  const std::string& name = kvr_playfab_statistic_config::of(statistic).playfab_statistic_id;
  auto answer = [this, statistic, around_player](std::optional<protocol::leaderboard_result> result,
                                                 std::optional<zu_playfab_error> error) {
    if (error) {
      log_call_failure(*error, "Playfab GetLeaderboard Error: " +
                                   (error->playfab_error ? error->playfab_error->report()
                                                         : error->error_message));
      show_status(no_answer_text);
    } else if (result) {
      if (result->next_reset) {
        // next_reset counts milliseconds; casting before the division keeps the fraction, so 1500
        // becomes 1.5 seconds.
        _next_reset_time =
            engine::date_time::from_unix_seconds(static_cast<double>(*result->next_reset) / 1000);
      }
      std::vector<int> positions;
      std::vector<std::string> players;
      // Rows beyond the last tile are dropped, which keeps every index below, player_rank_index
      // included, within the tiles.
      const std::size_t shown =
          std::min(result->leaderboard.size(), _go_leaderboard_entries.size());
      for (std::size_t i = 0; i < shown; ++i) {
        zu_leaderboard_entry row =
            kvr_playfab_statistic_config::unpack_stat(statistic, result->leaderboard[i]);
        _go_leaderboard_entries[i]->load_metadata(row);
        positions.push_back(row.position);
        players.push_back(row.player_id);
        // The move comes last because the tile and both lists read the row first.
        _current_leaderboard_results.push_back(std::move(row));
      }
      page.take(positions, players, backend().user_master_id().value_or(""));
      if (page.player_rank_index >= 0) {
        tile_leaderboard_entry& own = *_go_leaderboard_entries[page.player_rank_index];
        own.highlight();
      }
      // A new page opens at its first row; only the page asked for around the player opens on
      // the player's own row.
      if (around_player && page.player_rank_index >= 0) {
        start(scroll_into_view(*_go_leaderboard_entries[page.player_rank_index]));
      } else {
        scroll_rect_results->set_scroll({});
      }
    }
    // Reached after a failure as well. The page then has no rows, so there is no next button, but
    // the offset stands and the previous page can still be asked for.
    button_up->set_active(page.has_prev_page());
    button_down->set_active(page.has_next_page());
    button_top_ranks->set_active(true);
    button_my_rank->set_active(true);
    _call_in_progress = false;
    tile_loading->set_active(false);
  };
  if (around_player) {
    client.get_leaderboard_around_player(name, client.user_master_id().value_or(""),
                                         _num_records_to_fetch, std::move(answer));
  } else {
    client.get_leaderboard(name, page.offset, _num_records_to_fetch, std::move(answer));
  }
}

void menu_leaderboard::prev_page() {
  if (page.has_prev_page()) {
    page.offset = page.prev_offset();
    refresh(false);
  }
}

void menu_leaderboard::next_page() {
  if (page.has_next_page()) {
    page.offset = page.next_offset();
    refresh(false);
  }
}

void menu_leaderboard::go_to_top() {
  // Scrolling is enough when rank 1 is already loaded; any other page, or none, needs a fresh load
  // from the top.
  if (page.starts_at_top()) {
    start(scroll_into_view(*_go_leaderboard_entries.front()));
  } else {
    switch_menu(MENU_STATE_LEADERBOARD::MAIN_TOP, _target_statistic);
  }
}

void menu_leaderboard::focus_current_player() {
  // The index is -1 both when the player is on another page and when nothing is loaded; either way
  // the page around the player is fetched.
  if (page.player_rank_index >= 0) {
    start(scroll_into_view(*_go_leaderboard_entries[page.player_rank_index]));
  } else {
    switch_menu(MENU_STATE_LEADERBOARD::MAIN_SELF, _target_statistic);
  }
}

// The routine holds the tile by reference across the wait, so the tile must outlive the next
// frame.
routine menu_leaderboard::scroll_into_view(tile_leaderboard_entry& tile) {
  // The rows are laid out at the end of the frame in which they were filled.
  co_await next_frame();
  scroll_rect_results->center_on(*tile.object().get<ui::element>());
}

void menu_leaderboard::on_enable() {
  start(reset_countdown_routine());
}

void menu_leaderboard::on_disable() {
  _is_ticking = false;
}

routine menu_leaderboard::reset_countdown_routine() {
  if (_is_ticking) {
    co_return;
  }
  _is_ticking = true;
  while (_is_ticking) {
    // Until an answer brings a reset time the label keeps its text. Once that time has passed,
    // left is negative and reset_countdown shows 00:00:00.
    if (_current_menu_state != MENU_STATE_LEADERBOARD::NONE && _next_reset_time) {
      // The server's clock where it is known: the device's may be set to anything.
      const engine::date_time now =
          backend().last_server_time_utc().value_or(engine::world::current().calendar.utc_now());
      const double left = _next_reset_time->seconds_since(now);
      value_time_remaining->set_text(reset_countdown(left));
    }
    co_await seconds(tick_seconds);
  }
}

}  // namespace kelvara
