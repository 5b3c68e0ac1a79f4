#pragma once

#include "framework/prelude.h"

namespace kelvara {

class boat;
class engine_controller;

/// Gives a boat, whose origin is on its waterline, its engine controller: the sounds, the failure
/// effects and the points at which water and wind act.
engine_controller& add_engine_controller(boat& driven);

/// The controller of a dyno stand. Its `engine` is the caller's to set.
engine_controller& add_dyno_controller(scene_object& stand);

}  // namespace kelvara
