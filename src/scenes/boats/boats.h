#pragma once

#include <string>

#include "framework/prelude.h"

namespace kelvara {

class avatar;
class boat;
class splash_emitter;
struct stage;

/// The parts catalogue with its pools, and the catalogue of looks with the two flags.
void build_boats(stage& stage);

/// Makes an empty object into an empty boat, locked in place.
boat& make_boat(scene_object& object);

// These two are new children of `parent`, hidden until they are given a boat.
avatar& add_rider(scene_object& parent, std::string name);
splash_emitter& add_wake(scene_object& parent, std::string name);

}  // namespace kelvara
