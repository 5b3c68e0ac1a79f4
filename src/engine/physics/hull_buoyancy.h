#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kelvara::engine {

class rigid_body;
class ship_controller;

/// Floats a body on flat water with its origin on the waterline: it bobs at rest, lifts its bow,
/// planes, and floods when it goes over. The component sits on the hull, below the body's object.
///
/// The water is modelled as accelerations rather than forces, so hulls of every size and mass ride
/// alike. Its hold on the hull is limited, so a blast still throws one clear.
class hull_buoyancy : public component {
 public:
  explicit hull_buoyancy(vec3 hull_size = {2.2f, 0.56f, 6}) : size(hull_size) {}

  vec3 size;  ///< Beam, depth and length, in the hull's space.
  float water_level = 0;

  /// Gives the body this hull's size and floats it, dry, for as long as the hull is part of it.
  void start_floating(rigid_body& body);

  /// From the moment the ship's `on_flooded` is raised until the hull lies upright and still.
  bool flooded() const { return flooded_; }

  void on_fixed_update() override;
  int step_order() const override;

 private:
  /// How the hull meets the water in one step.
  struct stance {
    vec3 up;
    vec3 ahead;  // level, whatever the hull's pitch and roll
    vec3 abeam;
    float speed = 0;    // along `ahead`
    float height = 0;   // of the origin above the water
    float wetness = 0;  // 0 in the air
    float grip = 0;     // wet, upright and not flooded
    float planing = 0;  // 0 at a crawl, 1 on the plane
  };

  /// Where the water would hold the hull.
  struct ride {
    float height = 0;
    vec3 up;
  };

  stance measure() const;
  ride ride_for(const stance& now) const;
  void heave(const stance& now, const ride& wanted);
  void level(const stance& now, const ride& wanted);
  void resist(const stance& now);
  void pose_kinematic(const stance& now, const ride& wanted);
  void watch_for_flooding(const stance& now);

  rigid_body* body_ = nullptr;
  ship_controller* ship_ = nullptr;
  double afloat_seconds_ = 0;
  bool flooded_ = false;
};

}  // namespace kelvara::engine
