#pragma once

#include "framework/prelude.h"

namespace kelvara {

class license_viewer;
class pin_pop_up;
struct Location;

/// The panel over the globe: the nearest location's name and the current licence. The pins'
/// pop-ups belong to the overlay, which reports those near enough to be picked out.
class menu_world_map : public component {
 public:
  void load_metadata();

  /// A pop-up that is large enough to be picked out; the largest names its location.
  void register_pop_up_pin(pin_pop_up& pop_up);
  /// A pop-up shrunk to its smallest.
  void deregister_pop_up_pin(pin_pop_up& pop_up);

  kelvara::license_viewer* license_viewer = nullptr;
  ui::label* location = nullptr;
  /// Open the lobby's private and public pages; shown only in two-player mode.
  scene_object* button_private = nullptr;
  scene_object* button_public = nullptr;

 private:
  void highlight(const Location* place);

  const pin_pop_up* nearest_ = nullptr;
  const Location* highlighted_ = nullptr;
};

}  // namespace kelvara
