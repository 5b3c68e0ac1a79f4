#pragma once

#include <array>
#include <vector>

#include "framework/prelude.h"
#include "racing/events/tournament.h"

namespace kelvara {

namespace engine::ui {
class scroll_view;
}

/// A racer's name and time at one stage.
struct tile_tournament {
  void load_metadata(const racer& shown, event_stage stage) const;

  ui::element* rt = nullptr;
  ui::label* title = nullptr;
  ui::label* time = nullptr;
  /// Marks a won round.
  scene_object* icon = nullptr;
  /// Marks the player's own tile.
  scene_object* highlight = nullptr;
};

/// Shows where every racer of the current event stands, and scrolls to the player.
class tournament_board : public component {
 public:
  /// A group of tiles, with the lines that lead into it.
  struct table {
    scene_object* root = nullptr;
    std::vector<tile_tournament> tiles;
  };

  void load_metadata();

  ui::scroll_view* scroll_rect = nullptr;
  table qualification;
  std::array<table, tournament::ladder_rounds> rounds;
  table winner;
  /// The player, and the opponent if there is one.
  table singles;

 private:
  void load_singles();
  void load_ladder();
  void fill(const table& tiles, const std::vector<racer*>& racers, event_stage stage);
  routine focus_routine(ui::element* target);

  ui::element* focus_rt_ = nullptr;
  routine_handle coroutine_focus_;
};

}  // namespace kelvara
