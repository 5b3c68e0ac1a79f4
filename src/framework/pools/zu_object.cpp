/*
 * Registers pools and particle effects under the names of their scene objects, then serves callers
 * by those names. load_metadata has to run first, because the other methods only search the two
 * dictionaries it fills.
 */
#include "framework/pools/zu_object.h"

#include "engine/render/effects/particle_system.h"
#include "framework/pools/object_pooler.h"

namespace kelvara {
namespace {

// Works for dictionaries of pointers, since an unknown id is logged and answered with null.
template <typename Dictionary>
typename Dictionary::mapped_type look_up(const Dictionary& dictionary, std::string_view id) {
  const auto found = dictionary.find(id);
  if (found == dictionary.end()) {
    log::error("zu_object: Particle {} DNE.", id);
    return nullptr;
  }
  return found->second;
}

}  // namespace

void zu_object::load_metadata() {
  for (const auto& child : objects->children()) {
    if (auto* pool = child->get<objectPooler>()) {
      pool->allocate(*pooled_objects);
      // Of two children with the same name, the later one takes the entry.
      object_dictionary[child->name()] = pool;
    } else {
      log::error("zu_object: {} does not have an objectPooler.", child->name());
    }
  }
  for (const auto& child : particles->children()) {
    if (auto* effect = child->get<engine::particle_system>()) {
      particle_dictionary[child->name()] = effect;
    } else {
      log::error("zu_object: {} is not a ParticleSystem.", child->name());
    }
  }
}

scene_object* zu_object::get(std::string_view id) {
  objectPooler* pool = look_up(object_dictionary, id);
  // An unknown id is logged by look_up, while an exhausted pool gives null without a log entry.
  return pool != nullptr ? pool->GetPooledObject() : nullptr;
}

void zu_object::explode(std::string_view id, int count, vec3 position) {
  if (engine::particle_system* effect = look_up(particle_dictionary, id)) {
    // Each id has a single shared effect, so a later call overwrites its count and moves it. Its
    // scale stays as scale_particle last left it.
    effect->emission.burst_count = count;
    effect->object().set_position(position);
    effect->play();
  }
}

void zu_object::scale_particle(std::string_view id, float value) {
  if (engine::particle_system* effect = look_up(particle_dictionary, id)) {
    effect->object().set_local_scale(value);
  }
}

}  // namespace kelvara
