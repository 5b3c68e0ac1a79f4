#pragma once

#include <memory>

#include <filament/Engine.h>
#include <utils/Entity.h>
#include <utils/EntityManager.h>

namespace kelvara::engine::gpu {

struct destroy_with_engine {
  filament::Engine* engine = nullptr;

  template <typename T>
  void operator()(T* object) const {
    engine->destroy(object);
  }
};

/// Sole ownership of an object that a Filament engine made.
template <typename T>
using handle = std::unique_ptr<T, destroy_with_engine>;

template <typename T>
handle<T> own(filament::Engine& engine, T* object) {
  return handle<T>{object, {&engine}};
}

/// Sole ownership of a Filament entity and of whatever components it is given.
class entity {
 public:
  explicit entity(filament::Engine& engine)
      : engine_{engine}, id_{utils::EntityManager::get().create()} {}
  entity(const entity&) = delete;
  entity& operator=(const entity&) = delete;
  ~entity() {
    engine_.destroy(id_);
    utils::EntityManager::get().destroy(id_);
  }

  operator utils::Entity() const { return id_; }

 private:
  filament::Engine& engine_;
  utils::Entity id_;
};

}  // namespace kelvara::engine::gpu
