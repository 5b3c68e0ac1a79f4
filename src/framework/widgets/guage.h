#pragma once

#include "engine/ui/fwd.h"
#include "framework/prelude.h"

namespace kelvara {

/// A bar that eases to its level. With a second bar it compares: what a change would lose shows
/// red, what it would gain green. Levels run from 0 to 1.
class guage : public component {
 public:
  void set_target_primary(float level);
  void set_target_secondary(float level);
  /// Shows a level at once and stops easing; the target stays as it was.
  void snap_target_primary(float level);
  void snap_target_secondary(float level);
  void zero_out();

  /// For the screen to write.
  engine::ui::label* title = nullptr;
  engine::ui::label* value = nullptr;
  engine::ui::image* bar_primary = nullptr;
  engine::ui::image* bar_secondary = nullptr;

  float target_ratio_primary = 0;
  float target_ratio_secondary = 0;

  void on_update() override;

 private:
  void reorder_bars();

  bool guage_lerp = false;
};

}  // namespace kelvara
