/*
 * Fills the boat and engine pools, loads the catalogue and ties its models to pooled templates,
 * then hands out boats and engines. The pools, `pooled_machine_parts` and `make_part_template`
 * must be set before `load_metadata` runs.
 */
#include "boat_model/machine/zu_machine.h"

#include "boat_model/machine/machine_part.h"
#include "boat_model/part_data.h"
#include "framework/pools/object_pooler.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_model.h"

namespace kelvara {

void zu_machine::load_metadata() {
  boat->allocate(*pooled_machine_parts);
  for (const auto& [layout, pool] : engine_list) {
    pool->allocate(*pooled_machine_parts);
  }
  catalogue.emplace(load_part_bundles());
  catalogue->link_models([this](const machine_part_data& model) { return template_of(model); });
}

// Models that share a `machine_part_id` share one template and pool. `known` refers to the map's
// own slot, which starts as null, so assigning to it is what remembers the new template.
machine_part* zu_machine::template_of(const machine_part_data& model) {
  machine_part*& known = machine_part_dictionary[model.machine_part_id];
  if (known == nullptr) {
    known = &make_part_template(model);
    known->objectPooler->allocate(*pooled_machine_parts);
  }
  return known;
}

boat& zu_machine::get_boat(scene_object& parent) {
  scene_object& taken = *boat->GetPooledObject();
  taken.get<objectPooler>()->locked = true;
  taken.attach_to(parent);
  // The member `boat` hides the class of that name, hence the qualified type.
  return *taken.get<kelvara::boat>();
}

engine_model* zu_machine::get_engine(engine_type type) {
  const auto found = engine_list.find(type);
  return found != engine_list.end() ? found->second->take<engine_model>() : nullptr;
}

}  // namespace kelvara
