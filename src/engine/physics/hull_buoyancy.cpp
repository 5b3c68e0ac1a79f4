#include "engine/physics/hull_buoyancy.h"

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/ship_controller.h"

namespace kelvara::engine {
namespace {

/// After the engines have pushed.
constexpr int last_in_step = 10000;

// Speeds, in metres per second, between which the hull climbs onto the plane.
constexpr float planing_begins = 3;
constexpr float fully_planing = 22;

// The water still holds a hull whose lowest corner has skipped this far above it.
constexpr float skip_height = 0.15f;

// The ride: metres above the waterline and degrees bow-up. The bow stands highest halfway up.
constexpr float planing_lift = 0.05f;
constexpr float planing_trim = 1.3f;
constexpr float hump_trim = 2.6f;
constexpr float bank_per_side_acceleration = 0.7f;
constexpr float steepest_bank = 7;

/// A spring and damper that stiffen as the hull planes; per second squared and per second.
struct water_spring {
  float rest_stiffness;
  float planing_stiffness;
  float rest_damping;
  float planing_damping;

  float stiffness(float planing) const { return lerp(rest_stiffness, planing_stiffness, planing); }
  float damping(float planing) const { return lerp(rest_damping, planing_damping, planing); }
};

constexpr water_spring heave_spring{30, 220, 2.5f, 18};
constexpr water_spring tilt_spring{20, 150, 1.5f, 16};

// The most that the water can do, as accelerations.
constexpr float strongest_lift = 8 * gravity;
constexpr float strongest_suction = 3 * gravity;
constexpr float strongest_righting = 45;  // radians per second squared

// Drag. Rates are shares of the velocity lost each second.
constexpr float skin_drag = 0.02f;  // newtons per (metre per second) squared
constexpr float wallow_rate = 0.4f;
constexpr float astern_rate = 3;
constexpr float rest_side_rate = 3;
constexpr float planing_side_rate = 12;
constexpr float plunge_rate_per_speed = 1.2f;
constexpr float tumbling_rate = 1.1f;

// A hull is flooded this far under, and counts as bailed out below this speed.
constexpr float flooding_depth = 0.7f;
constexpr float settled_speed = 1;

// What a dug-in chine does to the hull.
constexpr float hook_leap_speed = 7;
constexpr float hook_roll_rate = 14;
constexpr float hook_pitch_rate = 2;

/// A wave of the swell, and how far it moves a hull: metres up, degrees of pitch and of roll.
struct wave {
  double radians_per_second;
  double radians_per_metre;
  float heave;
  float pitch;
  float roll;
};

constexpr wave swell[] = {
    {1.7, 0.11, 0.014f, 0.10f, 0.55f},
    {2.3, 0.23, 0.008f, -0.30f, 0.15f},
    {1.1, 0.37, 0.005f, 0.20f, -0.45f},
};

/// The share of a velocity that one step of drag at `rate` takes.
float loss(float rate) {
  return 1 - std::exp(-rate * fixed_delta_time);
}

vec3 limit(vec3 vector, float longest) {
  const float length = glm::length(vector);
  return length > longest ? vector * (longest / length) : vector;
}

}  // namespace

void hull_buoyancy::start_floating(rigid_body& body) {
  body_ = &body;
  body.size = size * object().world_scale();
  ship_ = body.object().get<ship_controller>();
  afloat_seconds_ = 0;
  flooded_ = false;
}

void hull_buoyancy::on_fixed_update() {
  if (body_ == nullptr || !object().is_within(body_->object())) {
    return;
  }
  afloat_seconds_ += fixed_delta_time;
  const stance now = measure();
  if (body_->kinematic) {
    pose_kinematic(now, ride_for(now));
    return;
  }
  const ride wanted = ride_for(now);
  heave(now, wanted);
  level(now, wanted);
  resist(now);
  if (ship_ != nullptr) {
    ship_->steer(now.grip);
  }
  watch_for_flooding(now);
}

int hull_buoyancy::step_order() const {
  return last_in_step;
}

hull_buoyancy::stance hull_buoyancy::measure() const {
  const scene_object& hull = body_->object();
  stance now;
  now.up = hull.up();
  now.ahead = normalize_or_zero(hull.forward() * vec3{1, 0, 1});
  now.abeam = glm::cross(axis_up, now.ahead);
  now.speed = glm::dot(body_->velocity, now.ahead);
  now.height = hull.position().y - water_level;

  const float lowest = now.height - body_->box().reach_along(axis_up);
  now.wetness = inverse_lerp(skip_height, -skip_height, lowest);
  now.grip = flooded_ ? 0 : now.wetness * glm::smoothstep(0.6f, 0.9f, now.up.y);
  now.planing = now.grip * glm::smoothstep(planing_begins, fully_planing, now.speed);
  return now;
}

hull_buoyancy::ride hull_buoyancy::ride_for(const stance& now) const {
  float height = planing_lift * now.planing;
  float trim = planing_trim * now.planing + hump_trim * 4 * now.planing * (1 - now.planing);
  float bank = std::clamp(body_->angular_velocity.y * now.speed * bank_per_side_acceleration,
                          -steepest_bank, steepest_bank);

  const vec3 position = body_->object().position();
  for (const wave& each : swell) {
    const auto crest =
        static_cast<float>(std::sin(each.radians_per_second * afloat_seconds_ +
                                    each.radians_per_metre * (position.x + position.z)));
    height += each.heave * crest;
    trim += each.pitch * crest;
    bank += each.roll * crest;
  }
  return {height, glm::normalize(axis_up - now.ahead * glm::radians(trim) +
                                 now.abeam * glm::radians(bank))};
}

// A hull at rest can only be pushed up. One that planes is also sucked down, or the upward part of
// a top-fuel engine's thrust would fly it.
void hull_buoyancy::heave(const stance& now, const ride& wanted) {
  float& climb = body_->velocity.y;
  const float support = gravity +
                        heave_spring.stiffness(now.planing) * (wanted.height - now.height) -
                        heave_spring.damping(now.planing) * climb;
  climb += now.wetness * std::clamp(support, -strongest_suction * now.planing, strongest_lift) *
           fixed_delta_time;
  if (climb < 0 && now.height < 0) {
    climb -= climb * loss(plunge_rate_per_speed * -climb);
  }
}

// Past its beam ends a hull settles bottom up.
void hull_buoyancy::level(const stance& now, const ride& wanted) {
  const vec3 tilt = glm::cross(now.up, now.up.y >= 0 ? wanted.up : -wanted.up);
  const vec3 tilt_rate = body_->angular_velocity * vec3{1, 1 - now.grip, 1};
  const vec3 righting =
      tilt * tilt_spring.stiffness(now.planing) - tilt_rate * tilt_spring.damping(now.planing);
  body_->angular_velocity += now.wetness * limit(righting, strongest_righting) * fixed_delta_time;
}

void hull_buoyancy::resist(const stance& now) {
  const float ahead_rate =
      now.speed < 0 ? astern_rate
                    : wallow_rate * (now.grip - now.planing) + skin_drag * now.speed / body_->mass;
  const float side_rate = lerp(rest_side_rate, planing_side_rate, now.planing);
  const float slip = glm::dot(body_->velocity, now.abeam);

  vec3& velocity = body_->velocity;
  velocity -= now.ahead * now.speed * loss(ahead_rate * now.grip);
  velocity -= now.abeam * slip * loss(side_rate * now.grip);
  velocity -= velocity * vec3{1, 0, 1} * loss(tumbling_rate * (now.wetness - now.grip));
}

// A hull that is towed along the water rides like one that drives.
void hull_buoyancy::pose_kinematic(const stance& now, const ride& wanted) {
  constexpr float follow_rate = 8;
  if (now.speed < settled_speed || now.grip == 0) {
    return;
  }
  scene_object& hull = body_->object();
  const float share = loss(follow_rate);
  const quat upright = look_rotation(glm::cross(now.abeam, wanted.up), wanted.up);
  hull.set_position(hull.position() + axis_up * (wanted.height - now.height) * share);
  hull.set_rotation(slerp(hull.rotation(), upright, share));
}

void hull_buoyancy::watch_for_flooding(const stance& now) {
  const bool capsized = now.wetness > 0 && now.up.y < 0;
  const bool under = now.height < -flooding_depth;
  if (flooded_) {
    flooded_ = capsized || under || now.wetness < 1 || body_->speed() > settled_speed;
    return;
  }

  const bool hooked = ship_ != nullptr && ship_->hooked();
  if (hooked) {
    const float outward = ship_->input.rudder > 0 ? 1 : -1;
    body_->velocity.y += hook_leap_speed;
    body_->angular_velocity += now.ahead * outward * hook_roll_rate - now.abeam * hook_pitch_rate;
  }
  flooded_ = capsized || under || hooked;
  if (flooded_ && ship_ != nullptr) {
    ship_->on_flooded.raise();
  }
}

}  // namespace kelvara::engine
