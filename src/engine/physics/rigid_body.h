#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/oriented_box.h"

namespace kelvara::engine {

/// Metres per second squared, downward.
inline constexpr float gravity = 9.81f;

/// A force lasts for one fixed step; an impulse changes the velocity at once.
enum class force_mode { continuous, impulse };

/// Makes its object a solid box, centred on its origin, that physics moves.
///
/// During the fixed steps the object has the body's true pose; for the rest of the frame it is
/// shown between the last two steps. Any field, and the object's pose, may be written at any time.
class rigid_body : public component {
 public:
  float mass = 1;
  vec3 size{1};    ///< Metres, whatever the object's scale.
  float drag = 0;  ///< Share of the velocity lost each second.
  float angular_drag = 0.05f;
  /// A kinematic body ignores forces and goes only where its object is put.
  bool kinematic = false;
  glm::bvec3 frozen_position{false};  ///< By world axis.
  glm::bvec3 frozen_rotation{false};

  /// For a kinematic body, how fast fixed-step code has been moving it.
  vec3 velocity;
  vec3 angular_velocity;  ///< Radians per second about the world's axes.

  void add_force(vec3 force, force_mode mode = force_mode::continuous);
  void add_force_at(vec3 force, vec3 world_point, force_mode mode = force_mode::continuous);

  /// Brings the body to rest. Wherever it is put before the next step, it jumps there without
  /// crossing the triggers on the way.
  void stop();

  float speed() const { return glm::length(velocity); }
  /// The true pose's box.
  oriented_box box() const { return {now_.position, now_.rotation, size / 2.0f}; }

  void on_enable() override;
  void on_disable() override;
  void on_fixed_update() override;
  int step_order() const override;

 private:
  friend class physics_world;
  friend class body_solver;

  struct pose {
    vec3 position;
    quat rotation = no_rotation;
  };

  enum class write_time { fixed_step, frame };

  vec3 inertia() const;
  void adopt_written_pose(write_time when);
  void show(const pose& shown);
  void show_interpolated(float share);
  void apply_drag();
  /// The way the body has come since the last call.
  vec3 take_travel();

  pose now_;
  pose before_;  // one step ago
  pose shown_;   // as last left on the object: a difference means that somebody moved it
  vec3 swept_to_;
  bool jumping_ = false;
  vec3 force_;
  vec3 torque_;
};

}  // namespace kelvara::engine
