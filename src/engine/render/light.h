#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace kelvara::engine {

enum class light_type { directional, point, spot };

/// A light at its object, shining along the object's forward axis. Of the live directional lights
/// only the brightest counts: it is the sun, and nothing else casts shadows.
class light : public component {
 public:
  explicit light(light_type kind = light_type::directional) : type{kind} {}

  light_type type;
  engine::color color = colors::white;
  /// 1 lights a white surface that faces it to white; a noon sun is about 2.5. Point and spot
  /// lights have this strength at a third of their range, and fall off with distance squared.
  float intensity = 1;
  float range = 10;
  /// The whole cone, in degrees.
  float spot_angle = 45;
  bool cast_shadows = true;

  void on_enable() override;
  void on_disable() override;
};

}  // namespace kelvara::engine
