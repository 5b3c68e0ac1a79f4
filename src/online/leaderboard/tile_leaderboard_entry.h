#pragma once

#include <optional>

#include "framework/prelude.h"
#include "online/statistics/statistic_config.h"

namespace kelvara {

/// One row of a leaderboard: a rank, a name and a value. Names are shown as typed, never as markup.
class tile_leaderboard_entry : public component {
 public:
  void load_metadata(const zu_leaderboard_entry& shown);
  void highlight();
  void unhighlight();
  void set_highlight_color(color shade);
  /// Forgets the row and hides the tile.
  void clear();

  ui::label* name = nullptr;
  ui::label* position = nullptr;
  ui::label* stat_value = nullptr;
  /// Lit behind the player's own row.
  ui::element* background = nullptr;
  std::optional<zu_leaderboard_entry> entry;
};

}  // namespace kelvara
