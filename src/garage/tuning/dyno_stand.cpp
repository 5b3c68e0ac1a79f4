/*
 * Puts the current boat's engine on a test bed, runs it through one controller at a chosen
 * throttle, and clears the bed again. Call set_throttle only while an engine is loaded, since it
 * writes to the engine directly.
 */
#include "garage/tuning/dyno_stand.h"

#include "boat_model/boat_profile.h"
#include "framework/game_manager.h"
#include "garage/current_boat.h"
#include "garage/prep/engine_stand.h"
#include "garage/prep/prep.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_controller.h"
#include "simulation/engine/engine_model.h"

namespace kelvara {

void dyno_stand::load_engine() {
  // Empties the bed first, so that a second load releases the engine still held instead of losing
  // its pointer.
  unload_engine();
  engine = studio().boat->get_engine();
  mount_current_engine(*engine, *engine_pivot);
  controller->object().set_active(true);
  controller->engine = engine;
  controller->load_metadata(current_profile());
  controller->start_engine();
}

void dyno_stand::unload_engine() {
  if (engine == nullptr) {
    return;
  }
  controller->stop_engine();
  controller->release_models();
  controller->engine = nullptr;
  controller->object().set_active(false);
  engine->release();
  engine = nullptr;
}

void dyno_stand::set_throttle(float throttle, float rpm_max) {
  controller->throttle = throttle;
  controller->rpm = throttle * rpm_max;
  engine->rpm = controller->rpm;
}

}  // namespace kelvara
