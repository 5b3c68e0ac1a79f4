#pragma once

#include <string_view>

#include "framework/prelude.h"

namespace kelvara {

class objectPooler;

/// Makes the networked objects that the rooms ask for, from the root's pool "boat_networked",
/// instead of building a new one each time.
class kvr_photon_pool {
 public:
  static constexpr const char* pool_name = "boat_networked";
  static constexpr const char* bad_id_message =
      "Photon [ERROR]: Parameter 'prefabId' did not match a supported object pool resource ID.";

  /// The pool "boat_networked"; null until the scene sets it.
  objectPooler* boat_pool = nullptr;

  /// An inactive, locked instance placed at the pose, for the caller to activate; null for an
  /// unknown id (names match exactly, letter case included) or an exhausted pool.
  scene_object* Instantiate(std::string_view prefab_id, vec3 position, quat rotation);
  /// Gives the instance back to its pool.
  void Destroy(scene_object& instance);
};

}  // namespace kelvara
