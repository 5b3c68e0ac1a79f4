#pragma once

#include <functional>
#include <vector>

#include "framework/prelude.h"

namespace kelvara {

/// A pool of like objects, made up front. One is taken by activating it and given back by
/// deactivating it. The pool sits on an empty template object; each instance carries an
/// `objectPooler` too, for its `index` and its `locked` flag.
class objectPooler : public component {
 public:
  /// Builds and wires one instance on an empty, inactive object named like the template.
  using builder = std::function<void(scene_object& instance)>;

  objectPooler() = default;
  objectPooler(int amount, builder build) : amountToPool(amount), build_(std::move(build)) {}

  /// Makes the instances under `root`.
  void allocate(scene_object& root);

  /// The first instance that is inactive and not locked, activated; null when there is none and
  /// the pool may not grow. Only a permanent pool heeds `activate`.
  scene_object* GetPooledObject(bool activate = true);

  /// The same, as the component that the caller is after.
  template <typename Component>
  Component* take() {
    scene_object* instance = GetPooledObject();
    return instance != nullptr ? instance->get<Component>() : nullptr;
  }

  int amountToPool = 0;
  bool shouldExpand = false;
  /// Hands out all but its last instance in order, active or not, before it starts searching.
  bool permanant_pool = false;
  std::vector<objectPooler*> pool;
  scene_object* original_root = nullptr;

  // Of an instance.
  int index = 0;
  bool locked = false;

 private:
  scene_object& add_instance();

  builder build_;
  int allocation_count = 0;
};

}  // namespace kelvara
