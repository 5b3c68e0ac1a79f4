/*
 * Holds the shop's table of categories, each with its preview mode, camera settings, spark size
 * and the engine slots that stay solid. Instead of a fixed object, an entry stores a function that
 * finds the camera's target in the studio when asked, since the boat and engine on show can
 * change. These functions fall back to the whole boat or whole engine when the wanted piece is
 * absent. find_shop_category looks an entry up by its id.
 */
#include "garage/shop/shop_category.h"

#include <algorithm>

#include "boat_model/machine/cabin.h"
#include "boat_model/machine/hull.h"
#include "boat_model/machine/propulsion.h"
#include "engine/anim/animator.h"
#include "garage/prep/engine_stand.h"
#include "garage/prep/prep.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_model.h"

namespace kelvara {
namespace {

using enum machine_part_type;

/// Also where the camera looks when a boat could not be assembled.
scene_object* whole_boat(const prep& studio) {
  return studio.camera_target;
}

scene_object* whole_engine(const prep& studio) {
  return studio.engine_stand->camera_target;
}

// The cabin member is a template argument, so each use becomes a plain function that fits the
// table's function pointer. A lambda that captured the member would not convert to one. Without a
// cabin the camera looks at the whole boat.
template <scene_object* kelvara::cabin::*Point>
scene_object* in_cabin(const prep& studio) {
  return studio.boat->cabin != nullptr ? studio.boat->cabin->*Point : whole_boat(studio);
}

// Aims at the first pivot of the slot, even if the slot has several. The slot must exist in the
// engine's dictionary, since at() throws otherwise, but it may have no pivots, and then the whole
// engine is the target.
template <machine_part_type Slot>
scene_object* in_engine(const prep& studio) {
  const auto& pivots = studio.engine_stand->engine->part_group_dictionary.at(Slot)->transform_list;
  return pivots.empty() ? whole_engine(studio) : pivots.front();
}

// Needs only the cabin to be present. The wheel's animator is then used without a further check,
// so a cabin must come with one.
scene_object* helm(const prep& studio) {
  const kelvara::cabin* inside = studio.boat->cabin;
  return inside != nullptr ? &inside->steering_wheel_anim->object() : whole_boat(studio);
}

scene_object* transom(const prep& studio) {
  return studio.boat->hull != nullptr ? studio.boat->hull->propulsion : whole_boat(studio);
}

scene_object* drive_leg(const prep& studio) {
  return studio.boat->hull != nullptr ? studio.boat->hull->drive_view : whole_boat(studio);
}

// Falls back in two stages: without a drive or a propeller pivot the target is the hull's
// propulsion point, and without a hull it is the whole boat.
scene_object* screw(const prep& studio) {
  const kelvara::propulsion* drive = studio.boat->propulsion_A;
  return drive != nullptr && drive->propeller_pivot != nullptr ? drive->propeller_pivot
                                                               : transom(studio);
}

constexpr auto on_boat = preview_mode::boat;
constexpr auto on_stand = preview_mode::engine;
using cockpit = kelvara::cabin;

// clang-format off
const std::vector<shop_category> categories{
    {"propulsion", "PROPULSION", "icon_propulsion", on_boat, drive_leg, "engine", 0.5f, 0.15f},
    {"propeller", "PROPELLER", "icon_propeller", on_boat, screw, "part", 0.5f, 0.15f},
    {"transmission", "TRANSMISSION", "icon_gear", on_boat, in_cabin<&cockpit::v_drive_3>,
     "part", 0.5f, 0.2f},
    {"weight", "WEIGHT", "icon_shield", on_boat, whole_boat, "boat", 0.5f, 0.3f},
    {"wing", "WING", "icon_wing", on_boat, in_cabin<&cockpit::wing_view>, "engine", 0.5f, 0.3f},
    {"fuel", "FUEL", "icon_fuel", on_boat, in_cabin<&cockpit::fuel_holder>, "part", 0.5f, 0.2f},
    {"nos", "NOS", "icon_nos", on_boat, in_cabin<&cockpit::nos_view>, "part", 0.5f, 0.2f},
    {"odometer", "GAUGES", "icon_speedometer", on_boat, helm, "part", 0.5f, 0.1f},
    {"horn", "HORN", "icon_horn", on_boat, helm, "part", 0.5f, 0.1f},

    {"configuration", "CONFIGURATION", "icon_measure", preview_mode::configuration, whole_engine,
     "engine", 0.5f, 0.3f},
    {"tuning", "TUNING KITS", "icon_tuning", on_stand, whole_engine, "engine", 0.4f, 0.3f},
    {"intake", "INTAKE", "icon_turbo", on_stand, whole_engine, "engine", 0.4f, 0.15f,
     {turbocharger, turbo_receiver, turbo_single_exhaust_left, turbo_single_exhaust_right,
      turbo_twin_exhaust_left, turbo_twin_exhaust_right, supercharger, ram}},
    {"exhaust", "EXHAUST", "icon_exhaust", on_stand, whole_engine, "engine", 0.4f, 0.15f,
     {exhaust_combined_left, exhaust_combined_right, exhaust_single_left, exhaust_single_right}},

    {"block", "ENGINE BLOCK", "icon_engine", on_stand, in_engine<block>,
     "engine", 0.5f, 0.15f, {block}},
    {"crank", "CRANKSHAFT", "icon_crank", on_stand, in_engine<block>, "part", 0.5f, 0.1f, {crank}},
    {"rod", "RODS", "icon_rod", on_stand, in_engine<block>, "part", 0.5f, 0.1f, {rod}},
    {"piston", "PISTONS", "icon_piston", on_stand, in_engine<block>,
     "engine_zoom", 0.005f, 0.1f, {piston}},
    {"flywheel", "FLYWHEEL", "icon_flywheel", on_stand, in_engine<flywheel>,
     "engine", 0.1f, 0.2f, {flywheel}},

    {"cylinder_head", "CYLINDER HEADS", "icon_engine_head", on_stand,
     in_engine<cylinder_head_right>, "part", 0.5f, 0.15f,
     {cylinder_head_left, cylinder_head_right, cylinder_head_cap}},
    {"lobe", "CAM LOBES", "icon_lobe", on_stand, in_engine<cylinder_head_right>,
     "engine_zoom", 0.005f, 0.05f, {lobe}},
    {"valve", "VALVES", "icon_valve", on_stand, in_engine<valve>,
     "engine_zoom", 0.1f, 0.05f, {valve}},
    {"spark_plug", "SPARK PLUGS", "icon_sparkplug", on_stand, in_engine<cylinder_head_right>,
     "part", 0.5f, 0.05f, {spark_plug}},
};
// clang-format on

}  // namespace

const shop_category* find_shop_category(std::string_view id) {
  // Compares ids one by one and takes the first match. The pointer leads into the constant table,
  // so callers may keep it for as long as the program runs.
  const auto found = std::ranges::find(categories, id, &shop_category::id);
  return found != categories.end() ? &*found : nullptr;
}

}  // namespace kelvara
