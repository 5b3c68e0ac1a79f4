/*
 * Simulates a sheet pinned along one edge as a Bullet soft body and offers its points as a mesh.
 * The constructor lays out the grid, and enabling builds a new soft body with its nodes in the
 * same order, so one index fits nodes, positions, normals and uvs. A late update gathers time,
 * runs the fixed steps that are due with wind and gravity turned into the object's space, then
 * reads the nodes back and raises `on_moved`. Time short of a step is carried over to the next
 * frame.
 */
#include "engine/physics/cloth.h"

#include <BulletSoftBody/btSoftBody.h>

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/rigid_body.h"

namespace kelvara::engine {
namespace {

constexpr float step_seconds = 1.0f / 60;
constexpr float longest_catch_up = 3 * step_seconds;
constexpr int solver_passes = 6;
constexpr float air_damping = 0.06f;

// Accelerations. The cloth is simulated in its object's space, where the object's motion is just
// more wind, and the wind is capped: at racing speed a true one would tear the grid apart.
constexpr float wind_per_speed = 6;
constexpr float strongest_wind = 60;
constexpr float faint_breeze = 9;

// A ripple that runs from the hoist to the fly.
constexpr float flutter_strength = 0.9f;
constexpr float flutter_radians_along = 8;
constexpr float flutter_radians_down = 2;
constexpr float flutter_rate = 3;  // radians per second, times the root of the wind

}  // namespace

struct cloth::simulation {
  explicit simulation(const std::vector<btVector3>& points)
      : body(&surroundings, static_cast<int>(points.size()), points.data(), nullptr) {
    // Gravity arrives with the other forces in `step`, since its direction in the object's space
    // changes as the object turns.
    surroundings.m_gravity.setZero();
    body.m_cfg.piterations = solver_passes;
    body.m_cfg.kDP = air_damping;
    body.m_cfg.collisions = 0;
  }

  // Declared before the body, which is constructed with a pointer to it.
  btSoftBodyWorldInfo surroundings;
  btSoftBody body;
};

cloth::cloth(vec2 size, ivec2 nodes) : size_(size), nodes_(nodes) {
  const auto stride = static_cast<std::uint32_t>(nodes.x);
  for (int row = 0; row < nodes.y; ++row) {
    for (int column = 0; column < nodes.x; ++column) {
      const auto at = static_cast<std::uint32_t>(uvs_.size());
      // With 10 columns the last, column 9, lands on 1. Both counts must be above one, or this
      // divides by zero.
      uvs_.push_back(vec2{column, row} / vec2{nodes - 1});
      positions_.push_back(flat_position(uvs_.back()));
      normals_.push_back(-axis_right);
      if (row > 0 && column > 0) {
        // Two triangles fill the square up and left of this node: with 10 columns, node 11 adds 0,
        // 1, 11 and 0, 11, 10.
        indices_.insert(indices_.end(),
                        {at - stride - 1, at - stride, at, at - stride - 1, at, at - 1});
      }
    }
  }
}

cloth::~cloth() = default;

void cloth::on_enable() {
  std::vector<btVector3> points;
  for (const vec2& uv : uvs_) {
    points.push_back(to_bullet(flat_position(uv)));
  }
  simulation_ = std::make_unique<simulation>(points);

  btSoftBody& body = simulation_->body;
  for (int row = 0; row < nodes_.y; ++row) {
    // Zero mass pins a node in place, and the first of each row lies on the hoist.
    body.setMass(row * nodes_.x, 0);
  }
  // Links run left, up and along one diagonal, which resists shearing: node 11 of a 10-wide grid
  // joins 10, 1 and 0. Neighbours on the hoist need no link, as both are pinned.
  for (int at = 0; at < body.m_nodes.size(); ++at) {
    const bool has_left = at % nodes_.x > 0;
    const bool has_above = at >= nodes_.x;
    if (has_left) {
      body.appendLink(at - 1, at);
    }
    if (has_left && has_above) {
      body.appendLink(at - nodes_.x, at);
      body.appendLink(at - nodes_.x - 1, at);
    }
  }
  // Otherwise a move made while disabled would count as one huge burst of speed.
  last_position_ = object().position();
  read_back();
}

void cloth::on_late_update() {
  const float seconds = clock().delta_time();
  if (seconds <= 0) {
    return;
  }
  const quat to_local = glm::conjugate(object().rotation());
  // Worked out even when no step is due, because it also records the position from which the next
  // frame measures speed.
  const vec3 local_wind = to_local * wind(seconds);
  // After a frame of half a second at most three steps run, and the rest of the time is dropped.
  owed_seconds_ = std::min(owed_seconds_ + seconds, longest_catch_up);
  if (owed_seconds_ < step_seconds) {
    return;
  }
  for (; owed_seconds_ >= step_seconds; owed_seconds_ -= step_seconds) {
    step(local_wind, to_local * vec3{0, -gravity, 0});
  }
  read_back();
}

vec3 cloth::wind(float seconds) {
  const vec3 position = object().position();
  const vec3 velocity = (position - std::exchange(last_position_, position)) / seconds;
  const vec3 total =
      external_acceleration - velocity * wind_per_speed - object().forward() * faint_breeze;
  // Caps the strength but keeps the direction: a total of 100 becomes 60.
  return normalize_or_zero(total) * std::min(glm::length(total), strongest_wind);
}

void cloth::step(vec3 local_wind, vec3 local_gravity) {
  flutter_phase_ += flutter_rate * std::sqrt(glm::length(local_wind)) * step_seconds;
  // Whole turns leave the sine unchanged, and a small phase keeps its precision.
  flutter_phase_ = std::fmod(flutter_phase_, 2 * pi);
  // The ripple pushes at right angles to the wind and grows with it, so still air gives no
  // flutter.
  const vec3 across = glm::cross(local_wind, axis_up) * flutter_strength;

  // Every free node weighs one, so a force is an acceleration.
  btSoftBody& body = simulation_->body;
  for (int at = 0; at < body.m_nodes.size(); ++at) {
    const vec2 uv = uvs_[at];
    const float ripple =
        std::sin(uv.x * flutter_radians_along + uv.y * flutter_radians_down - flutter_phase_);
    body.addForce(to_bullet(local_wind + local_gravity + across * ripple), at);
  }
  // The first call moves the nodes by their forces, and the second pulls the links back towards
  // their lengths. The soft body belongs to no Bullet world, so both are called by hand.
  body.predictMotion(step_seconds);
  body.solveConstraints();
}

void cloth::read_back() {
  for (int at = 0; at < simulation_->body.m_nodes.size(); ++at) {
    positions_[at] = from_bullet(simulation_->body.m_nodes[at].m_x);
    normals_[at] = {};
  }
  for (std::size_t corner = 0; corner < indices_.size(); corner += 3) {
    const std::uint32_t* face = &indices_[corner];
    // Left at its full length, which is twice the triangle's area, so larger faces weigh more in
    // the shared normals.
    const vec3 normal = glm::cross(positions_[face[1]] - positions_[face[0]],
                                   positions_[face[2]] - positions_[face[0]]);
    for (int i = 0; i < 3; ++i) {
      normals_[face[i]] += normal;
    }
  }
  for (vec3& normal : normals_) {
    // Collapsed or opposing faces can add up to nothing, which cannot be normalized, so the flat
    // cloth's normal stands in.
    normal = normal == vec3{} ? -axis_right : glm::normalize(normal);
  }
  on_moved.raise();
}

}  // namespace kelvara::engine
