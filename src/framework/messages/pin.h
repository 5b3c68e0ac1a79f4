#pragma once

#include <string>

#include "framework/prelude.h"

namespace kelvara {

namespace engine {
class mesh_renderer;
}  // namespace engine
struct Location;
class pin_pop_up;

/// A location's marker on the globe. The world map owns it; the overlay gives it a pop-up.
class pin : public component {
 public:
  /// Tints the marker's own copy of its material; a pin without a marker is left alone.
  void set_color(color value);

  /// The kind of what is on there: an event's type ("points", "rival", ...), "home" for the
  /// garage, and empty for a place with nothing on.
  std::string type;
  /// The words under the pop-up's icon.
  std::string caption;
  Location* data = nullptr;
  /// Set while a pop-up follows this pin.
  pin_pop_up* pop_up = nullptr;
  engine::mesh_renderer* renderer = nullptr;
};

}  // namespace kelvara
