#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/prelude.h"
#include "online/leaderboard/leaderboard_page.h"
#include "online/leaderboard/spinner.h"
#include "online/leaderboard/tile_leaderboard_entry.h"
#include "online/statistics/statistic_config.h"

namespace kelvara {

class zu_playfab;

enum class MENU_STATE_LEADERBOARD { NONE = 0, MAIN_SELF = 1, MAIN_TOP = 2 };

/// The leaderboard page of the 2D menu: 25 rows at a time, the player's own lit, and a countdown
/// to the board's next reset.
class menu_leaderboard : public component {
 public:
  void load_metadata();
  void switch_menu(MENU_STATE_LEADERBOARD state, KVR_STATISTIC statistic);

  void prev_page();
  void next_page();
  void go_to_top();
  void focus_current_player();
  bool has_prev_page() const { return page.has_prev_page(); }
  bool has_next_page() const { return page.has_next_page(); }

  void on_enable() override;
  void on_disable() override;

  scene_object* leaderboard_main = nullptr;
  ui::label* title = nullptr;
  ui::label* value_time_remaining = nullptr;
  scene_object* tile_loading = nullptr;
  ui::scroll_view* scroll_rect_results = nullptr;
  scene_object* button_up = nullptr;
  scene_object* button_down = nullptr;
  scene_object* button_top_ranks = nullptr;
  scene_object* button_my_rank = nullptr;
  /// Says why there are no rows: offline, or no answer.
  ui::label* status_line = nullptr;
  color _highlight_color;
  MENU_STATE_LEADERBOARD _current_menu_state = MENU_STATE_LEADERBOARD::NONE;
  KVR_STATISTIC _target_statistic = KVR_STATISTIC::TEST_PLAYER_DRAG_TIME;
  /// Top first; built by the scene.
  std::vector<tile_leaderboard_entry*> _go_leaderboard_entries;
  /// The backend; by default the one on the root.
  zu_playfab* playfab = nullptr;

  int _num_records_to_fetch = leaderboard_page::num_records_to_fetch;
  leaderboard_page page;
  std::vector<zu_leaderboard_entry> _current_leaderboard_results;
  std::optional<engine::date_time> _next_reset_time;
  bool _call_in_progress = false;
  bool _is_ticking = false;

  static constexpr const char* offline_text =
      "You are offline. Sign in to a server to see the leaderboard.";
  static constexpr const char* no_answer_text = "The leaderboard could not be loaded. Try again.";

 private:
  zu_playfab& backend() const;
  void reset();
  void refresh(bool around_player);
  void show_buttons(bool shown);
  void show_status(const char* text);
  routine scroll_into_view(tile_leaderboard_entry& tile);
  routine reset_countdown_routine();
};

}  // namespace kelvara
