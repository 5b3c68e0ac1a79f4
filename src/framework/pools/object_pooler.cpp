/*
 * Fills a pool with inactive instances under a given root and hands them out by activating them. A
 * permanent pool first goes through its instances in order by allocation_count, and only then
 * searches for a free one as other pools do.
 */
#include "framework/pools/object_pooler.h"

#include "engine/core/world.h"

namespace kelvara {

void objectPooler::allocate(scene_object& root) {
  object().set_active(false);
  original_root = &root;
  pool.clear();
  for (int i = 0; i < amountToPool; ++i) {
    add_instance();
  }
}

scene_object* objectPooler::GetPooledObject(bool activate) {
  // With five instances this hands out indices 0 to 3, even if they are still active.
  if (permanant_pool && allocation_count < std::ssize(pool) - 1) {
    scene_object& next = pool[allocation_count++]->object();
    if (activate) {
      next.set_active(true);
    }
    return &next;
  }

  for (objectPooler* instance : pool) {
    if (!instance->object().active_self() && !instance->locked) {
      instance->object().set_active(true);
      return &instance->object();
    }
  }

  if (!shouldExpand) {
    return nullptr;
  }
  if (permanant_pool) {
    // Keeps pace with the growing pool. Going from five to six with the count left at 4 would
    // reopen the in-order path, as 4 < 5.
    ++allocation_count;
  }
  scene_object& added = add_instance();
  added.set_active(true);
  return &added;
}

scene_object& objectPooler::add_instance() {
  scene_object& instance = original_root->add_child(object().name());
  instance.set_active(false);
  auto& membership = instance.add<objectPooler>();
  // Taken before the push, so it equals the instance's position in pool.
  membership.index = static_cast<int>(pool.size());
  membership.original_root = original_root;
  pool.push_back(&membership);
  build_(instance);
  engine::world::current().settle();
  return instance;
}

}  // namespace kelvara
