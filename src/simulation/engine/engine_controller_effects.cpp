/*
 * Moves and lights the visible parts of a running engine: propellers, turbo fans, the ram's pivot
 * and hot metal. Loading checks which parts the profile has equipped and gathers the matching
 * materials and pivots; the updates then only walk what was gathered. Fans, glow and ram each ease
 * a modifier of their own towards the throttle, while the propellers turn with the revs. What is
 * gathered belongs to the engine's models, so it must be dropped before they go and gathered again
 * after each load.
 */
#include "boat_model/boat_profile.h"
#include "boat_model/machine/machine_part.h"
#include "engine/core/clock.h"
#include "engine/physics/ship_controller.h"
#include "engine/render/material.h"
#include "framework/easing.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_controller.h"
#include "simulation/engine/engine_model.h"
#include "simulation/materials/shader_group.h"

namespace kelvara {
namespace {

// A turbocharger's material slots.
constexpr std::size_t turbine_housing_slot = 0;
constexpr std::size_t hot_fan_slot = 2;

// One turn a minute is 360 degrees in 60 seconds, or about 6 degrees a second.
constexpr float degrees_a_second_per_rpm = 6.0012f;
constexpr float fan_degrees_per_step = 60;
constexpr float ram_open_degrees = 90;
constexpr float ram_ease_rate = 16.618f;

/// The models that stand in one of the engine's slots.
const std::vector<scene_object*>& models_in(const engine_model& model, machine_part_type type) {
  return model.part_group_dictionary.at(type)->go_list;
}

std::vector<material_group>& slots_of(const scene_object& part_model) {
  return part_model.get<shader_group>()->materials;
}

}  // namespace

void engine_controller::release_models() {
  // An explosion still waiting on its fuse must not resume once the models are gone.
  stop_all_routines();
  engine = nullptr;
  clear_effects();
}

void engine_controller::clear_effects() {
  materials_glow_.clear();
  fans_.clear();
  ram_head_ = nullptr;
  update_exhaust_ = false;
  current_modifier_glow_ = current_modifier_fan_ = current_modifier_ram_ = 0;
}

void engine_controller::load_effects(const boat_profile& profile) {
  clear_effects();
  // Set ahead of the engine check, so that a boat without an engine gets the right value too.
  update_propellers =
      !profile.equipped("propulsion_jet") && !profile.equipped("propulsion_jet_twin");
  if (engine == nullptr) {
    return;
  }

  using enum machine_part_type;
  const bool twin_charged = profile.equipped("engine_part_intake_turbo_supercharger");
  const auto& rams = models_in(*engine, ram);
  // The check for an empty slot guards `front()`, which is undefined on an empty vector.
  if ((twin_charged || profile.equipped("engine_part_intake_supercharger")) && !rams.empty()) {
    ram_head_ = rams.front()->get<machine_part>()->secondary_pivot;
  }
  // Pistons are gathered for every engine, but they get a colour only if an exhaust or turbo below
  // sets `update_exhaust_`.
  add_glow(piston);
  if (profile.equipped("engine_part_exhaust_vertical")) {
    add_glow(exhaust_single_left);
    add_glow(exhaust_single_right);
    update_exhaust_ = true;
  }
  if (profile.equipped("engine_part_exhaust_horizontal")) {
    add_glow(exhaust_combined_left);
    add_glow(exhaust_combined_right);
    update_exhaust_ = true;
  }
  if (profile.equipped("engine_part_intake_turbo_single")) {
    add_turbo(turbocharger);
  }
  if (twin_charged || profile.equipped("engine_part_intake_turbo_twin")) {
    add_twin_turbos();
  }
}

// Takes only the first material slot of each model, so a model must have at least one.
void engine_controller::add_glow(machine_part_type type) {
  for (const scene_object* model : models_in(*engine, type)) {
    materials_glow_.push_back(slots_of(*model).front().local_material);
  }
}

void engine_controller::add_twin_turbos() {
  using enum machine_part_type;
  for (const machine_part_type pipes : {turbo_twin_exhaust_left, turbo_twin_exhaust_right}) {
    for (const scene_object* model : models_in(*engine, pipes)) {
      for (const material_group& slot : slots_of(*model)) {
        materials_glow_.push_back(slot.local_material);
      }
    }
  }
  add_turbo(turbocharger_twin_left);
  add_turbo(turbocharger_twin_right);
}

// Each model needs at least three slots, because `at` throws on a missing one, and children named
// `fan_hot` and `fan_cold`.
void engine_controller::add_turbo(machine_part_type type) {
  update_exhaust_ = true;
  for (const scene_object* model : models_in(*engine, type)) {
    const std::vector<material_group>& slots = slots_of(*model);
    materials_glow_.push_back(slots.at(turbine_housing_slot).local_material);
    materials_glow_.push_back(slots.at(hot_fan_slot).local_material);
    fans_.push_back(&model->at("fan_hot"));
    fans_.push_back(&model->at("fan_cold"));
  }
}

void engine_controller::update_props() {
  if (!update_propellers) {
    return;
  }
  const engine::Engine& drive = boat->controller->engines.front();
  // At 3000 rpm, a ratio of 0.5 and a step of 0.02 s, this is 0.02 * 3000 * 0.5 * 6.0012, or about
  // 180 degrees.
  const float turn =
      engine::fixed_delta_time * rpm * drive.propellerRpmRatio * degrees_a_second_per_rpm;
  // A drive with no propeller mount counts one propeller and lists none.
  const auto count = std::min<std::size_t>(drive.prop_count, drive.propellerTransform.size());
  for (std::size_t i = 0; i < count; ++i) {
    scene_object& pivot = *drive.propellerTransform[i];
    pivot.set_local_euler({0, 180, pivot.local_euler().z + turn});
  }
}

void engine_controller::update_engine_animation() {
  // The eased value carries over between steps, so the fans gather and lose speed gradually. At
  // 0.5 they turn 30 degrees a step.
  current_modifier_fan_ = ease(current_modifier_fan_, throttle, golden_minor);
  for (scene_object* fan : fans_) {
    fan->rotate({current_modifier_fan_ * fan_degrees_per_step, 0, 0});
  }

  if (update_exhaust_) {
    const float heat = current_modifier_glow_ =
        ease(current_modifier_glow_, throttle, golden_minor);
    // Alpha is scaled along with the colour: a heat of 0.5 halves all four channels.
    const color glow{glow_color.r * heat, glow_color.g * heat, glow_color.b * heat,
                     glow_color.a * heat};
    for (const auto& material : materials_glow_) {
      material->set_color("_EmissionColor", glow);
    }
  }

  if (ram_head_ != nullptr) {
    current_modifier_ram_ = ease(current_modifier_ram_, throttle, ram_ease_rate);
    // The angle is set outright, not added as for the fans: a modifier of 0.25 puts the pivot at
    // 22.5 degrees.
    ram_head_->set_local_euler({current_modifier_ram_ * ram_open_degrees, 0, 0});
  }
}

}  // namespace kelvara
