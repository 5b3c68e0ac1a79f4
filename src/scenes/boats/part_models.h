#pragma once

#include "boat_model/engine_type.h"
#include "framework/prelude.h"

namespace kelvara {

class machine_part;
struct machine_part_data;

/// The template of a catalogue model, with the pool that makes its wired instances on demand.
machine_part& add_part_template(scene_object& folder, const machine_part_data& model);

/// Makes an empty object into an engine with no parts, on the pivots of the model of that name.
void make_engine(scene_object& object, engine_type layout, const std::string& model_name);

}  // namespace kelvara
