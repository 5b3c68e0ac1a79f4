/*
 * Fills an engine's slots with the models of the fitted parts, hands their materials to the paint,
 * and fades groups so that one section can be seen alone. The slots are sorted and indexed once by
 * `load_metadata`, which has to run before anything looks a group up by type. Each `load` then
 * empties the slots, notes which part owns each one and fills them; `load_materials` relies on
 * those notes to show a part's finish. Releasing empties both the main and the buffer groups
 * before the object returns to its pool.
 */
#include "simulation/engine/engine_model.h"

#include <algorithm>
#include <array>
#include <map>

#include "boat_model/engine_profile.h"
#include "boat_model/machine/machine_part.h"
#include "boat_model/paint_profile.h"
#include "boat_model/part.h"
#include "simulation/engine/engine_motion.h"
#include "simulation/materials/shader_group.h"

namespace kelvara {
namespace {

using enum machine_part_type;

constexpr float see_through_alpha = 0.005f;
constexpr float faint_alpha = 0.015f;
// Also the length of the layer table in `bind_paint`, so a slot below this limit has a layer to go
// to.
constexpr std::size_t most_painted_slots = 4;

bool is_exhaust(machine_part_type type) {
  constexpr std::array pipes{exhaust_single_left,       exhaust_single_right,
                             exhaust_combined_left,     exhaust_combined_right,
                             turbo_single_exhaust_left, turbo_single_exhaust_right,
                             turbo_twin_exhaust_left,   turbo_twin_exhaust_right};
  return std::ranges::find(pipes, type) != pipes.end();
}

const std::map<std::string_view, std::vector<machine_part_type>>& solid_slots_by_view() {
  static const std::map<std::string_view, std::vector<machine_part_type>> views{
      {"block", {head, block, piston, rod, crank, oil_pan, flywheel}},
      {"head",
       {cylinder_head_cap, cylinder_head_left, cylinder_head_right, spark_plug, valve, lobe,
        camshaft, camshaft_cap, camshaft_fastener}},
      {"intake",
       {supercharger, intercooler, ram, turbo_single_exhaust_left, turbo_single_exhaust_right,
        turbo_twin_exhaust_left, turbo_twin_exhaust_right}},
      {"exhaust",
       {turbocharger, turbo_receiver, exhaust_combined_left, exhaust_combined_right,
        exhaust_single_left, exhaust_single_right}},
      {"dyno",
       {piston, rod, crank, lobe, spark_plug, valve, camshaft, camshaft_cap, camshaft_fastener}},
  };
  return views;
}

/// `finished` keeps the first slot out of the paint, for it shows its brand's bare metal.
void bind_paint(const machine_part_group& group, paint_profile& paint, bool finished) {
  const auto& copies = group.shader_controller.local_materials;
  // A group with more copies than layers is left out of the paint altogether, not painted in part.
  if (copies.size() > most_painted_slots) {
    return;
  }
  const std::array<paint_profile::material_list*, most_painted_slots> layers{
      &paint.materials_primary, &paint.materials_secondary, &paint.materials_tertiary,
      &paint.materials_tertiary};
  // Pipes stay bare metal, so that they can glow.
  const bool bare_pipe = is_exhaust(group.type) && copies.size() < most_painted_slots;
  // A pipe with three copies starts at slot 1, giving secondary and tertiary. A pipe with four and
  // no finish starts at slot 0, and its last two copies both go to tertiary.
  for (std::size_t slot = bare_pipe || finished ? 1 : 0; slot < copies.size(); ++slot) {
    layers[slot]->push_back(copies[slot]);
  }
}

}  // namespace

// Only the last character counts: a name ending in 3 gives 3, one ending in 12 gives 2, and one
// with no final digit gives 0. The sign of the result is the order.
int engine_model::CompareByPostfix(const scene_object& a, const scene_object& b) {
  const auto postfix = [](const std::string& name) {
    return !name.empty() && name.back() >= '0' && name.back() <= '9' ? name.back() - '0' : 0;
  };
  return postfix(a.name()) - postfix(b.name());
}

void engine_model::load_metadata() {
  for (machine_part_group& group : part_group_list) {
    if (group.type == piston) {
      // Pistons with equal postfixes keep their listed order, because the sort is stable.
      std::ranges::stable_sort(group.transform_list, [](const auto* a, const auto* b) {
        return CompareByPostfix(*a, *b) < 0;
      });
    }
  }
  part_group_dictionary = index_by_type(part_group_list);
  // The buffer twins must exist before they can be indexed, and they are made after the pistons
  // are in order.
  buffer_groups_ = empty_twins(part_group_list);
  buffer_part_group_dictionary = index_by_type(buffer_groups_);
  motion->root = this;
}

void engine_model::load(engine_profile& data, bool load_internal_parts) {
  // The old models leave first, so that loading twice does not stack two sets in the same slots.
  unload();
  data.engine_type = engine_type;
  fitted_.clear();
  for (machine_part_group& group : part_group_list) {
    // The first part in the profile that offers a machine part for this slot and engine type is
    // taken as its owner. With none, the slot is recorded as null.
    const auto owner = std::ranges::find_if(data.parts, [&](const part* entry) {
      return entry->get_machine_part(group.type, engine_type) != nullptr;
    });
    fitted_[group.type] = owner != data.parts.end() ? *owner : nullptr;
    // Internal groups are skipped unless asked for, and then stay empty after the unload above,
    // though their owner is still noted.
    if (group.external || load_internal_parts) {
      group.load(data.get_machine_part(group.type));
      group.load_shaders();
    }
  }
  motion->update_pistons();
  update_scale();
  rpm = 0;
}

void engine_model::unload() {
  for (machine_part_group& group : part_group_list) {
    group.unload();
  }
}

void engine_model::release() {
  unload();
  for (machine_part_group& group : buffer_groups_) {
    group.unload();
  }
  buffer_part_list.clear();
  // Comes last, once the object holds no part models that its next user would inherit.
  return_to_pool(object());
}

void engine_model::load_materials(paint_profile& paint) {
  paint.clear();
  for (const machine_part_group& group : part_group_list) {
    // Internal groups are never painted, and the check for an empty list is what allows the
    // `front()` further down.
    if (!group.external || group.shader_controller.shader_groups.empty()) {
      continue;
    }
    // Looked up with `find`, so a type that was never loaded reads as having no part and adds no
    // entry.
    const auto fitted = fitted_.find(group.type);
    const part* named = fitted != fitted_.end() ? fitted->second : nullptr;
    const bool finished = show_finish(group.shader_controller, named, group.type);
    bind_paint(group, paint, finished);
    if (!paint.override_colors) {
      group.shader_controller.shader_groups.front()->restore_colors();
      // Shown again because restoring the colours comes after the first call and could undo the
      // finish.
      show_finish(group.shader_controller, named, group.type);
    }
  }
}

void engine_model::update_scale() {
  object().set_local_scale(scale);
}

void engine_model::rendering_transparent() {
  for (machine_part_group& group : part_group_list) {
    group.shader_controller.fade_to_alpha(see_through_alpha);
  }
}

void engine_model::rendering_isolate(std::string_view category) {
  // Everything is faded first and the chosen groups are then raised to full, so the order matters.
  // An unknown category leaves the whole engine at 0.005.
  rendering_transparent();
  const auto view = solid_slots_by_view().find(category);
  if (view == solid_slots_by_view().end()) {
    return;
  }
  for (const machine_part_type type : view->second) {
    rendering_isolate(type);
  }
  if (category == "head") {
    // The rods are not in the head view, so they would stay at 0.005; this leaves them three times
    // as strong, as a faint hint below the head.
    fade(rod, faint_alpha);
  }
}

void engine_model::rendering_isolate(machine_part_type type) {
  fade(type, 1);
}

void engine_model::rendering_restore() {
  for (machine_part_group& group : part_group_list) {
    group.shader_controller.fade_to_alpha(1);
  }
}

void engine_model::rendering_flush() {
  for (machine_part_group& group : part_group_list) {
    group.shader_controller.flush();
  }
}

// The type must have a group in this model, since `at` does not create a missing entry.
void engine_model::fade(machine_part_type type, float alpha) {
  part_group_dictionary.at(type)->shader_controller.fade_to_alpha(alpha);
}

}  // namespace kelvara
