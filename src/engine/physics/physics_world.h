#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/system.h"
#include "engine/physics/surface_hit.h"

namespace kelvara::engine {

class body_solver;
class rigid_body;
class solid_box;
class trigger_volume;

/// Steps the live bodies, fires the triggers they cross and answers questions about space.
/// With no live body it does no work.
class physics_world : public system {
 public:
  physics_world();
  ~physics_world() override;

  /// Triggers are not in a ray's way.
  std::optional<surface_hit> raycast(vec3 origin, vec3 direction, float max_distance);
  /// The same for an upright capsule whose centre starts at `origin`.
  std::optional<surface_hit> capsule_cast(vec3 origin, float radius, float height, vec3 travel);

  // For the components, as they go live and stop being so.
  void add(rigid_body& body);
  void remove(rigid_body& body);
  void add(solid_box& solid);
  void remove(solid_box& solid);
  void add(trigger_volume& trigger);
  void remove(trigger_volume& trigger);

  void before_fixed_steps() override;
  void fixed_step() override;
  void after_fixed_steps() override;

 private:
  struct crossing {
    float when = 0;  // share of the step
    trigger_volume* trigger = nullptr;
    rigid_body* body = nullptr;
  };

  void find_crossings(rigid_body& body, std::vector<crossing>& crossings);
  void fire_triggers();

  std::unique_ptr<body_solver> solver_;
  std::vector<rigid_body*> bodies_;
  std::vector<trigger_volume*> triggers_;
};

}  // namespace kelvara::engine
