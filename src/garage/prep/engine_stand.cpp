/*
 * Moves the engine between the boat and a stand beside it by swapping two models: the one in the
 * boat is hidden while another, fitted with the same parts, takes its place on the hook. Popping
 * records where the engine sat, loads the stand's model and starts an animation that calls carry
 * to move the hook. Pushing plays the way back and then rebuilds the shown boat from the current
 * profile. Both run as routines, and starting one stops the other.
 */
#include "garage/prep/engine_stand.h"

#include "boat_model/boat_profile.h"
#include "boat_model/machine/cabin.h"
#include "engine/anim/animator.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/pools/zu_object.h"
#include "framework/sound/zu_audio.h"
#include "framework/widgets/springy.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/custom/zu_custom.h"
#include "garage/prep/prep.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_model.h"

namespace kelvara {
namespace {

constexpr float arc_height = 1.5f;
constexpr float lift_seconds = 0.05f;
constexpr float flight_seconds = 0.45f;
constexpr float return_seconds = 0.25f;
constexpr float burst_scale = 0.3f;
constexpr float clunk_volume = 0.75f;
constexpr float seating_pitch = 0.8f;

void show_boat_engine(bool shown) {
  if (cabin* cockpit = studio().boat->cabin) {
    cockpit->engine_root->set_active(shown);
    cockpit->engine_root_big->set_active(shown);
  }
}

void burst_at_gearbox(std::string_view particle) {
  zu::core->objects->scale_particle(particle, burst_scale);
  zu::core->objects->explode(particle, 2, studio().boat->engine_A->transmission_pivot->position());
}

// Gives null when there is no model, when it lacks that part group, or when the group has no
// transforms, so callers need just one test.
scene_object* first_pivot(const engine_model* model, machine_part_type slot) {
  if (model == nullptr) {
    return nullptr;
  }
  const auto group = model->part_group_dictionary.find(slot);
  if (group == model->part_group_dictionary.end() || group->second->transform_list.empty()) {
    return nullptr;
  }
  return group->second->transform_list.front();
}

}  // namespace

// Running routines are stopped first; otherwise the delayed steps of an unfinished push would
// still fire during the pop.
void engine_stand::pop_engine() {
  stop_all_routines();
  start(pop_routine());
}

void engine_stand::push_engine() {
  stop_all_routines();
  start(push_routine());
}

void engine_stand::reset() {
  stop_all_routines();
  show(nullptr);
  wobble_engine->Reset();
  show_boat_engine(true);
}

void engine_stand::load_engine() {
  load_engine(current_profile().get_part("engine_configuration")->title);
}

void engine_stand::load_engine(std::string_view title) {
  show(studio().boat->get_engine(title));
}

// Releases the previous engine before taking the next, so the stand holds at most one. Passing
// null just empties it.
void engine_stand::show(engine_model* model) {
  if (engine != nullptr) {
    engine->release();
  }
  engine = model;
  if (engine == nullptr) {
    return;
  }
  mount_current_engine(*engine, *hook);
  engine->rpm = engine_rpm;
}

void mount_current_engine(engine_model& model, scene_object& mount) {
  // On copies, so that the boat keeps its own layout and its paint stays bound to it.
  engine_profile setup = current_profile().engine_profile();
  paint_profile paint = current_profile().custom_profile.paint_engine;
  model.object().attach_to(mount);
  // The parts are loaded before the paint is bound to the model's materials, and the colours come
  // last because they are written to those materials. That last step does nothing unless the paint
  // overrides its colours.
  model.load(setup, true);
  model.load_materials(paint);
  paint.update(zu::core->custom->decals());
}

// A straight line from boat to stand with a sine arch on top. At share 0 and 1 the arch adds
// nothing; at 0.5 the sine is 1 and the hook is 1.5 above the midpoint.
void engine_stand::carry(float share) {
  const vec3 arc{0, arc_height * std::sin(share * engine::pi), 0};
  hook->set_position(glm::mix(in_boat_, rest->position(), share) + arc);
}

routine engine_stand::pop_routine() {
  boat& shown = *studio().boat;
  // Must be recorded before the animation starts, since carry measures from it. The push uses it
  // again for its impulse.
  in_boat_ = shown.engine_A->object().position();
  load_engine();
  show_boat_engine(false);
  burst_at_gearbox("particle_toggle");
  engine_pivot->restart("pop");
  wobble_engine->Reset();
  zu::core->audio->Play("fx_gear_change", 1, clunk_volume);
  zu::core->audio->Play("fx_metal");

  co_await seconds(lift_seconds);
  studio().wobble_base->impulse(shown.cabin->object().position(), 1);
  // The two waits add up to half a second: the boat rocks 0.05 seconds in, as the engine leaves,
  // and the engine wobbles 0.45 seconds later, on landing.
  co_await seconds(flight_seconds);
  // It lands leaning toward its right head, or along its flight if it has none.
  if (scene_object* head = first_pivot(engine, machine_part_type::cylinder_head_right)) {
    wobble_engine->impulse(head->position(), 1);
  } else {
    wobble_engine->impulse_direction(rest->position() - in_boat_, 1);
  }
}

routine engine_stand::push_routine() {
  zu::core->camera->lerp(studio().camera_target, 1);
  engine_pivot->restart("push");
  co_await seconds(return_seconds);

  studio().wobble_base->impulse(in_boat_, 1);
  burst_at_gearbox("particle_install");
  zu::core->audio->Play("fx_gear_change", seating_pitch, clunk_volume);
  zu::core->audio->Play("fx_metal_soft");
  // The boat gets whatever was fitted meanwhile.
  studio().show(current_profile().clone());
}

}  // namespace kelvara
