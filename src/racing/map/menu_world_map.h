#pragma once

#include <vector>

#include "framework/prelude.h"
#include "racing/map/world_map.h"

namespace kelvara {

class license_viewer;

/// The label that stands on a pin while something is on there.
struct pin_pop_up {
  kelvara::pin pin;
  ui::button* rt = nullptr;
  ui::image* icon = nullptr;
  ui::label* caption = nullptr;
  /// From the pin to the camera.
  float distance = 0;
};

/// The panel over the globe: the pins' labels, the nearest one's name and the current licence.
class menu_world_map : public component {
 public:
  void load_metadata();

  std::vector<pin_pop_up> pop_ups;
  kelvara::license_viewer* license_viewer = nullptr;
  ui::label* location = nullptr;
  /// Open the lobby's private and public pages; shown only in two-player mode.
  scene_object* button_private = nullptr;
  scene_object* button_public = nullptr;

  void on_late_update() override;
  /// After the camera has moved.
  int step_order() const override { return 2000; }

 private:
  void highlight(const Location* place);

  const Location* highlighted_ = nullptr;
};

}  // namespace kelvara
