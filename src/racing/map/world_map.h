#pragma once

#include <vector>

#include "framework/prelude.h"

namespace kelvara {

namespace engine {
class virtual_camera;
}  // namespace engine
struct Location;
class pin;

/// The globe, and the camera that the player swings over it.
class world_map : public component {
 public:
  /// The rotation that looks straight down on map coordinates.
  static vec3 euler_over(vec2 place) { return {place.y, -place.x, 0}; }

  /// Shows the country, or closes in on the place that is looked at. The pins' pop-ups are
  /// loaded while it is shown.
  void turn_on(bool zoomed);
  void turn_off();
  /// Starts from just above home, to pull away as the map opens; and dives back to it.
  void rise_from_home();
  void dive_to_home();

  void LookAtLocation(const Location& place);
  void snapLocation(const Location& place);
  /// By a share of the screen.
  void pan(vec2 drag);
  void toggle_pin(Location& place);

  /// Every location's and the garage's, each registered with the overlay.
  std::vector<pin*> pins;
  scene_object* cameraTransform = nullptr;
  engine::virtual_camera* vcam_earth = nullptr;
  /// Raised when the globe is shown, so that it need not be loaded before.
  event<> EVENT_shown;

  void on_update() override;

 private:
  void refresh_pins();

  /// In map coordinates.
  vec2 looking_at_;
  vec2 target_;
  float camera_rotation_speed = 0;
  float camera_fov_target = 0;
};

}  // namespace kelvara
