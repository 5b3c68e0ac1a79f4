#pragma once

#include <array>
#include <string>

#include "framework/messages/pin.h"
#include "framework/prelude.h"

namespace kelvara {

namespace engine {
class camera;
}  // namespace engine

/// The kinds of pin that have an icon, in the order of `pin_pop_up::icons`.
enum class pin_icon { rival, quick_race, points_event, tournament, championship, home };

/// The label that follows a pin across the screen, shrinking as the pin turns away.
class pin_pop_up : public component {
 public:
  /// Shows or hides the content when `type` is the pin's kind, or empty for any kind.
  void show(std::string_view type);
  void hide(std::string_view type);
  /// One icon by the pin's kind, with the content; nothing for a kind without an icon.
  void show_content();
  void clear_content();
  /// Follows the pin with `camera`, scales by distance and reports to the world-map panel.
  void update_position(const engine::camera& camera);
  /// What tapping it does.
  void toggle();
  /// How tall the caption's letters are drawn, in pixels of the window.
  float caption_pixels() const;

  ui::element* rt = nullptr;
  kelvara::pin* pin = nullptr;
  /// Raised with the pop-up's own object when it is tapped.
  event<scene_object&> event_handler;

  /// Distance scaling and the report to the panel are on.
  bool distance_limiter = false;
  /// Camera distances, in world units, at which the raw scale is 1 and 0.
  float distance_limiter_min = 0;
  float distance_limiter_max = 1;
  float max_scale = 1;
  float min_scale = 0;
  /// However far the pin and small the window, its caption is never drawn smaller than this.
  static constexpr float least_caption_pixels = 16;
  /// Past `distance_limiter_max` the pin is over the globe's horizon: `body` hides there
  /// rather than float over the far side at its smallest.
  bool hide_beyond_max = false;

  /// Holds `content`. The pooled object itself stays active while loaded, so that the pool
  /// never hands it out twice.
  scene_object* body = nullptr;
  /// What shows and is tapped; named "pin_" and the pin's kind.
  scene_object* content = nullptr;
  ui::label* caption = nullptr;
  /// By `pin_icon`.
  std::array<scene_object*, 6> icons{};

  /// In pixels, z kept at 0.
  vec3 position{};
  /// From the pin to the camera, in world units.
  float distance = 0;
  /// The scale last applied.
  float modifier = 1;
  /// The distance span last used.
  float delta = 0;

 private:
  void keep_caption_legible();
};

}  // namespace kelvara
