#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/prelude.h"

namespace kelvara {

namespace engine {
class particle_system;
}
class objectPooler;

/// The game's shared pools and particle effects, by the names of their objects.
class zu_object : public component {
 public:
  /// Allocates each pool under `objects` and registers each effect under `particles`.
  void load_metadata();

  /// An activated instance; null for an unknown or exhausted pool.
  scene_object* get(std::string_view id);

  /// Sets off `count` bursts at a place in the world.
  void explode(std::string_view id, int count, vec3 position);
  void scale_particle(std::string_view id, float value);

  scene_object* particles = nullptr;
  scene_object* objects = nullptr;
  scene_object* pooled_objects = nullptr;

 private:
  std::map<std::string, objectPooler*, std::less<>> object_dictionary;
  std::map<std::string, engine::particle_system*, std::less<>> particle_dictionary;
};

}  // namespace kelvara
