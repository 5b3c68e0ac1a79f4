#include "online/testbed/kvr_photon_pool.h"

#include "framework/pools/object_pooler.h"
#include "online/testbed/photon_boat.h"

namespace kelvara {

scene_object* kvr_photon_pool::Instantiate(std::string_view prefab_id, vec3 position,
                                           quat rotation) {
  // BOAT is the only member of KVR_POOL_ID, so only its exact name is served.
  if (prefab_id != "BOAT") {
    log::error(bad_id_message);
    return nullptr;
  }
  if (boat_pool == nullptr) {
    log::error("kvr_photon_pool: the pool {} is missing.", pool_name);
    return nullptr;
  }
  scene_object* instance = boat_pool->GetPooledObject(false);
  if (instance == nullptr) {
    log::error("kvr_photon_pool: the pool {} is exhausted.", pool_name);
    return nullptr;
  }
  auto* membership = instance->get<objectPooler>();
  membership->locked = true;
  if (auto* view = instance->get<photon_boat>()) {
    // Stands until the rooms assign the object's own id.
    view->view_id = membership->index;
  }
  instance->set_position(position);
  instance->set_rotation(rotation);
  instance->set_active(false);
  return instance;
}

void kvr_photon_pool::Destroy(scene_object& instance) {
  instance.set_active(false);
  if (auto* membership = instance.get<objectPooler>()) {
    membership->locked = false;
  }
}

}  // namespace kelvara
