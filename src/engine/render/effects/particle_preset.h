#pragma once

#include <string>
#include <vector>

#include "engine/core/data_node.h"

namespace kelvara::engine {

/// What particles stay with once they are born.
enum class particle_space {
  world,
  local,
  /// The world, but they are born around the camera and wrap around it as it travels: weather.
  camera,
};

enum class particle_facing { camera, velocity, up, tumbling };

/// Where particles are born and which way they leave, in the emitter's space.
struct particle_shape {
  vec3 offset;
  vec3 box;
  /// They start this far out, on the side they leave by.
  float radius = 0;
  vec3 direction = axis_up;
  /// Degrees off `direction`: 180 is a sphere.
  float spread = 0;
  /// Leave at exactly `spread` degrees: with 90, a ring.
  bool flat = false;
};

/// The look and motion of one kind of particle, from assets/data/particles. The keys are the names
/// of these members. A "spread" is the share by which a value varies either way.
struct particle_preset {
  std::string texture;
  bool additive = false;
  /// Takes the scene's light, as spray and smoke do.
  bool lit = false;
  particle_space space = particle_space::world;
  particle_facing facing = particle_facing::camera;

  bool looping = false;
  /// Starts whenever its object is activated; a looping one always does.
  bool play_on_enable = false;
  float rate = 0;
  int burst = 0;
  int max_particles = 200;
  particle_shape shape;

  vec2 lifetime{1};
  float speed = 0;
  float speed_spread = 0;
  /// The share of the emitter's velocity that a particle starts with.
  float inherit_velocity = 0;
  float gravity = 0;
  float drag = 0;
  float spin = 0;  // degrees a second, at most
  /// Particles that fall below this height die; until then they are drawn clear of it.
  float floor = -1e9f;

  float size = 1;
  float aspect = 1;  // height to width
  float size_spread = 0;
  /// For systems whose start size the game drives: the metres at 0, and those for each unit.
  float size_base = 0;
  float size_scale = 1;
  /// Seconds of travel added to the length of a particle that faces its velocity.
  float stretch = 0;
  /// Evenly spaced keys from birth to death. Colours are linear.
  std::vector<float> size_over_life{1};
  std::vector<vec4> color_over_life{vec4{1}};
  /// Each particle is tinted somewhere between white and this, which gives a cloud depth.
  vec3 shade{1};

  /// Distances from the camera at which a particle is invisible and whole.
  vec2 near_fade;
  /// The radius of a tunnel from the camera to the emitter in which particles are faint, so that
  /// a boat is not hidden by its own spray.
  float clear_view = 0;
  /// Metres it is drawn nearer than it is, to clear the thing it bursts from.
  float toward_camera = 0;
  /// Screens' worth of pixels that the system may cover before it is thinned out.
  float overdraw = 1.5f;

  /// More kinds that play and stop with this one.
  std::vector<particle_preset> layers;
  /// For a layer: it flows at this share of its parent's rate, takes its parent's start size, and
  /// its start speed in proportion to its parent's, so the game drives the whole effect through
  /// the parent. With 0 a layer keeps its own rate, size and speed.
  float share = 0;

  static particle_preset parse(const data_node& node);
  /// Reads the file once for each world; throws a `data_error` when it is missing or wrong.
  static const particle_preset& named(const std::string& name);

  /// `age` runs from 0 to 1.
  float size_at(float age) const;
  vec4 color_at(float age) const;
};

}  // namespace kelvara::engine
