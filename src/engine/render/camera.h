#pragma once

#include <array>
#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/scene_object.h"

namespace kelvara::engine {

struct screen_ray {
  vec3 origin;
  vec3 direction;  // unit length
};

/// A view of the scene from its object, along the object's forward axis, filling the screen.
class camera : public component {
 public:
  /// The live camera, overlays aside, that was enabled last; it may be null.
  static camera* main();
  /// The same among the overlays.
  static camera* main_overlay();

  float field_of_view = 60;  // vertical, in degrees
  /// Width over height of what it sees; 0 follows the screen.
  float aspect = 0;
  float near_clip = 0.3f;
  float far_clip = 3000;
  color background = colors::black;
  /// One bit for each layer that this camera draws.
  std::uint32_t layer_mask = ~0U;
  /// Meshes farther than their layer's distance are not drawn; 0 means the far clip.
  std::array<float, layer_count> layer_cull_distances{};
  /// Slides the picture without turning the camera, in screen widths and heights (y up).
  vec2 screen_offset;
  /// An overlay draws its layers in front of the main camera's picture, which leaves them out.
  /// What it shows must lie within 20 m of it.
  bool overlay = false;

  /// Pixels from the bottom left corner, and in z the metres in front of the camera (negative
  /// behind it).
  vec3 world_to_screen(vec3 point) const;
  vec3 screen_to_world(vec3 pixels_and_depth) const;
  screen_ray ray_through(vec2 pixel) const;
  /// Half the width and height of the view, one metre in front of the camera.
  vec2 half_extent() const;

  void on_enable() override;
  void on_disable() override;
};

}  // namespace kelvara::engine
