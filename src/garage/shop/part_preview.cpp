/*
 * Shows a shop part on the boat or engine stand in place of the fitted one. A call to frame()
 * picks the category, and show(), wobble() and the spark methods then work from that stored
 * choice, so frame() must come first. Boat categories hand the swap to the boat itself. Engine
 * categories load the candidate into a second, buffered set of slots and hide the fitted models,
 * which stay loaded so that they can be switched back on. Sparks read their positions from the
 * buffered slots, so they belong after show().
 */
#include "garage/shop/part_preview.h"

#include "boat_model/boat_profile.h"
#include "boat_model/parts_catalogue.h"
#include "engine/core/world.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/pools/zu_object.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/prep/engine_stand.h"
#include "garage/prep/prep.h"
#include "garage/shop/shop_category.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_controller.h"
#include "simulation/engine/engine_model.h"
#include "simulation/materials/shader_controller.h"

namespace kelvara {
namespace {

// Seconds between the sparks of an install. Eight places take between 0.2 and 0.4 seconds in all.
constexpr float shortest_spark_gap = 0.025f;
constexpr float longest_spark_gap = 0.05f;

engine_model& stand_engine() {
  return *studio().engine_stand->engine;
}

// Works on the fitted slots, not the buffered ones, and only stops them rendering. Nothing is
// unloaded, so revert_parts can bring them back without loading a model.
void hide_fitted_models(const part& entry) {
  for (const machine_part_data* model : entry.get_bundle(stand_engine().engine_type)) {
    stand_engine().part_group_dictionary.at(model->type)->shader_controller.disable_rendering();
  }
}

}  // namespace

// Keeps a pointer to the category, not a copy, so the category must outlive its use here. The
// entries that find_shop_category returns do.
void part_preview::frame(const shop_category& category) {
  category_ = &category;
  // The whole engine turns see-through before the solid slots are picked out of it one by one. A
  // category with no solid slots skips both steps.
  if (!category.solid.empty()) {
    stand_engine().rendering_transparent();
  }
  for (const machine_part_type slot : category.solid) {
    stand_engine().rendering_isolate(slot);
  }
  // Assigned on every call, so moving from a drive to another category also ends the drive
  // preview.
  const bool drive = category.id == "propulsion" || category.id == "propeller";
  studio().boat->engine_controller->preview_mode = drive;
  // The nitrous cradle stands on the port side, away from the bow's view, and is seen past the
  // transom like the drives; the gearbox sits behind the engine, between the two tanks.
  if (category.id == "transmission") {
    studio().view_from(studio_view::astern);
  } else {
    studio().view_from(drive || category.id == "nos" ? studio_view::quarter : studio_view::bow);
  }

  zu_camera& camera = *zu::core->camera;
  camera.lerp(category.target(studio()), 1);
  camera.load_profile(category.camera_profile);
  camera.zoom_target = category.zoom;
  // Both spark effects keep this scale until the next call, so the routines below need not pass
  // one.
  zu::core->objects->scale_particle("particle_toggle", category.spark_scale);
  zu::core->objects->scale_particle("particle_install", category.spark_scale);
}

// Boat and engine previews first undo the last candidate, or stepping from one part to the next
// would leave both on show. A configuration is a whole engine, loaded by its title, so there is
// nothing to undo slot by slot.
void part_preview::show(const part& candidate) {
  switch (category_->preview) {
    case preview_mode::boat:
      studio().boat->revert_parts();
      studio().boat->override_part(candidate);
      break;
    case preview_mode::engine:
      revert_parts();
      override_part(candidate);
      break;
    case preview_mode::configuration:
      studio().engine_stand->load_engine(candidate.title);
      break;
  }
}

// Does nothing before the first frame(), when no category is set. The engine branch also serves
// configurations: load_engine() without a title takes the place of the engine that show() loaded
// by name.
void part_preview::revert() {
  if (category_ == nullptr) {
    return;
  }
  if (category_->preview == preview_mode::boat) {
    studio().boat->revert_parts();
    studio().show(current_profile().clone());
  } else {
    revert_parts();
    studio().engine_stand->load_engine();
  }
}

// Adds to the buffered list without clearing it, so revert_parts must run first, as show() sees
// to. The list holds a pointer to the candidate, which must therefore stay alive while it is on
// show.
void part_preview::override_part(const part& candidate) {
  engine_model& engine = stand_engine();
  engine.buffer_part_list.push_back(&candidate);
  for (const machine_part_data* model : candidate.get_bundle(engine.engine_type)) {
    machine_part_group& slot = *engine.buffer_part_group_dictionary.at(model->type);
    // The model goes in first, then its shaders, and the finish is applied last to the slot's
    // shader controller.
    slot.load(model);
    slot.load_shaders();
    show_finish(slot.shader_controller, &candidate, model->type);
  }
  hide_fitted_models(candidate);
  // A candidate can also push out parts of other bundles. Their models are hidden too, or they
  // would stand among the new ones. An id that the catalogue does not know is passed over.
  for (const part_id& displaced : current_profile().check_equipment(candidate)) {
    if (const part* entry = parts_catalogue::current().get_part(displaced)) {
      hide_fitted_models(*entry);
    }
  }
}

// Goes through every fitted slot rather than the last candidate's, so the models of displaced
// parts come back as well.
void part_preview::revert_parts() {
  engine_model& engine = stand_engine();
  engine.buffer_part_list.clear();
  for (machine_part_group& fitted : engine.part_group_list) {
    engine.buffer_part_group_dictionary.at(fitted.type)->unload();
    fitted.shader_controller.enable_rendering();
  }
}

void part_preview::wobble(float side) const {
  const bool on_boat = category_->preview == preview_mode::boat;
  ui_hud::wobble(on_boat ? ui_hud::stand::boat : ui_hud::stand::engine, side);
}

void part_preview::spark_toggle(const part& shown) {
  if (category_->preview == preview_mode::boat) {
    zu::core->audio->Random("fx_metal_soft");
  }
  zu::core->audio->Random("fx_metal");
  start(spark_toggle_routine(places_of(shown)));
}

void part_preview::spark_install(const part& shown) {
  zu::core->audio->Random("fx_power_drill");
  start(spark_install_routine(places_of(shown)));
}

// Gathers one place for each pivot of each model: two models with two pivots and one pivot give
// three places. The engine type comes from the profile for the boat and from the engine itself on
// the stand, because the bundle of models depends on it.
std::vector<vec3> part_preview::places_of(const part& shown) const {
  const bool on_boat = category_->preview == preview_mode::boat;
  const part_group_map& slots = on_boat ? studio().boat->buffer_part_group_dictionary
                                        : stand_engine().buffer_part_group_dictionary;
  const engine_type layout =
      on_boat ? current_profile().engine_profile().engine_type : stand_engine().engine_type;
  std::vector<vec3> places;
  for (const machine_part_data* model : shown.get_bundle(layout)) {
    for (const scene_object* pivot : slots.at(model->type)->transform_list) {
      places.push_back(pivot->position());
    }
  }
  // A part with no model of its own sparks where the camera looks.
  if (places.empty()) {
    places.push_back(category_->target(studio())->position());
  }
  return places;
}

// Takes the places by value because the routine is suspended between sparks and goes on after its
// caller has returned. A reference to the caller's vector would dangle.
routine part_preview::spark_toggle_routine(std::vector<vec3> places) {
  for (const vec3& place : places) {
    zu::core->objects->explode("particle_toggle", 1, place);
    zu::core->objects->explode("particle_explosion", 1, place);
    co_await next_frame();
  }
}

routine part_preview::spark_install_routine(std::vector<vec3> places) {
  for (const vec3& place : places) {
    zu::core->objects->explode("particle_install", 1, place);
    co_await seconds(engine::random().range(shortest_spark_gap, longest_spark_gap));
  }
}

}  // namespace kelvara
