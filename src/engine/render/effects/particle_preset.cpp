/*
 * Turns a JSON node into a particle preset and samples its curves over a particle's life. Parsing
 * starts from the struct's defaults and reads emission, motion and look in turn, then the nested
 * layers by the same route. Named presets are parsed on first use and kept in a cache that belongs
 * to the world.
 */
#include "engine/render/effects/particle_preset.h"

#include <array>
#include <map>

#include "engine/core/assets.h"
#include "engine/core/world.h"

namespace kelvara::engine {
namespace {

// The names stand in the same order as the enumerators; keep the two in step.
constexpr std::array<std::string_view, 3> space_names{"world", "local", "camera"};
constexpr std::array<std::string_view, 4> facing_names{"camera", "velocity", "up", "tumbling"};

struct preset_cache : system {
  std::map<std::string, particle_preset> presets;
};

// The current value serves as the fallback, so a missing key leaves the member's default in place.
template <typename Value>
void read(const data_node& node, std::string_view key, Value& value) {
  value = node.get(key, value);
}

// A missing key keeps the default list, but an empty one is refused, because `sample` needs a key
// to read.
template <typename Value>
void read_keys(const data_node& node, std::string_view key, std::vector<Value>& keys) {
  if (const auto list = node.find(key)) {
    keys = list->as_list<Value>();
    list->require(!keys.empty(), "needs at least one key");
  }
}

// With three keys, an age of 0.75 gives place 1.5, halfway between keys 1 and 2. At age 1 the
// place is 2 and `after` is held at 2, so nothing is read past the end. A single key gives a
// constant.
template <typename Value>
Value sample(const std::vector<Value>& keys, float age) {
  const float place = clamp01(age) * static_cast<float>(keys.size() - 1);
  const auto before = static_cast<std::size_t>(place);
  const std::size_t after = std::min(before + 1, keys.size() - 1);
  return lerp(keys[before], keys[after], place - static_cast<float>(before));
}

particle_shape parse_shape(const data_node& node) {
  particle_shape shape;
  read(node, "offset", shape.offset);
  read(node, "box", shape.box);
  read(node, "radius", shape.radius);
  read(node, "direction", shape.direction);
  read(node, "spread", shape.spread);
  read(node, "flat", shape.flat);
  // Normalizing first lets one test catch a direction of zero length.
  shape.direction = normalize_or_zero(shape.direction);
  node.require(shape.direction != vec3{}, "needs a direction");
  return shape;
}

void read_emission(const data_node& node, particle_preset& preset) {
  read(node, "looping", preset.looping);
  // `looping` has to be read before this, since it is the default here.
  preset.play_on_enable = node.get("play_on_enable", preset.looping);
  read(node, "rate", preset.rate);
  read(node, "burst", preset.burst);
  read(node, "max_particles", preset.max_particles);
  if (const auto shape = node.find("shape")) {
    preset.shape = parse_shape(*shape);
  }
  if (const auto space = node.find("space")) {
    preset.space = space->as_enum<particle_space>(space_names);
  }
  // Only the width and depth of the box are checked, and only for camera space. This runs after
  // the shape and the space are both known.
  const bool has_room = preset.shape.box.x > 0 && preset.shape.box.z > 0;
  node.require(preset.space != particle_space::camera || has_room, "needs a box to wrap in");
}

void read_motion(const data_node& node, particle_preset& preset) {
  // Unlike the optional keys, the lifetime has no fallback here. Equal ends are allowed and give
  // every particle the same life.
  preset.lifetime = node["lifetime"].as<vec2>();
  node["lifetime"].require(preset.lifetime.x > 0 && preset.lifetime.y >= preset.lifetime.x,
                           "must be a positive range");
  read(node, "speed", preset.speed);
  read(node, "speed_spread", preset.speed_spread);
  read(node, "inherit_velocity", preset.inherit_velocity);
  read(node, "gravity", preset.gravity);
  read(node, "drag", preset.drag);
  read(node, "spin", preset.spin);
  read(node, "floor", preset.floor);
  read(node, "share", preset.share);
  node.require(preset.share >= 0, "share must not be negative");
}

void read_look(const data_node& node, particle_preset& preset) {
  preset.texture = node["texture"].as<std::string>();
  read(node, "additive", preset.additive);
  read(node, "lit", preset.lit);
  if (const auto facing = node.find("facing")) {
    preset.facing = facing->as_enum<particle_facing>(facing_names);
  }
  read(node, "size", preset.size);
  read(node, "aspect", preset.aspect);
  read(node, "size_spread", preset.size_spread);
  read(node, "size_base", preset.size_base);
  read(node, "size_scale", preset.size_scale);
  read(node, "stretch", preset.stretch);
  read_keys(node, "size_over_life", preset.size_over_life);
  read_keys(node, "color_over_life", preset.color_over_life);
  read(node, "shade", preset.shade);
  read(node, "near_fade", preset.near_fade);
  read(node, "clear_view", preset.clear_view);
  read(node, "toward_camera", preset.toward_camera);
  read(node, "overdraw", preset.overdraw);
}

}  // namespace

particle_preset particle_preset::parse(const data_node& node) {
  particle_preset preset;
  read_emission(node, preset);
  read_motion(node, preset);
  read_look(node, preset);
  if (const auto layers = node.find("layers")) {
    for (const data_node& layer : layers->items()) {
      // A layer starts from the defaults, not from its parent's values, and may have layers of its
      // own.
      preset.layers.push_back(parse(layer));
    }
  }
  return preset;
}

const particle_preset& particle_preset::named(const std::string& name) {
  auto& presets = the<preset_cache>().presets;
  if (!presets.contains(name)) {
    // A parse that throws adds nothing to the cache, so the next call tries again. References
    // handed out earlier stay valid, as a map does not move its elements when it grows.
    presets.emplace(name, parse(assets::load_json("data/particles/" + name + ".json")));
  }
  return presets.at(name);
}

// The result is a factor on the particle's own size, not a length in metres.
float particle_preset::size_at(float age) const {
  return sample(size_over_life, age);
}

vec4 particle_preset::color_at(float age) const {
  return sample(color_over_life, age);
}

}  // namespace kelvara::engine
