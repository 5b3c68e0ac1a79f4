/*
 * Builds a boat's models from its profile and takes them down again. `load_profile` first unloads,
 * then works outwards from the hull, since each model carries the mounts of the next: hull, cabin,
 * seat, engine, drives, and after them the fittings, paints and tuning. `unload` empties the part
 * groups, releases the engines and clears the pointers to them. Rider and cameras come off before
 * the cabin goes and return at the very end of a load.
 */
#include <algorithm>

#include "boat_model/boat_profile.h"
#include "boat_model/machine/cabin.h"
#include "boat_model/machine/hull.h"
#include "boat_model/machine/seat.h"
#include "boat_model/machine/zu_machine.h"
#include "engine/physics/hull_buoyancy.h"
#include "framework/zu.h"
#include "garage/custom/flag.h"
#include "garage/custom/zu_custom.h"
#include "simulation/boat/avatar.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_controller.h"
#include "simulation/engine/engine_model.h"

namespace kelvara {
namespace {

struct engine_configuration {
  std::string_view title;
  engine_type layout;
  bool big_block;
};

constexpr std::array<engine_configuration, 4> engine_configurations{{
    {"V6 SMALL BLOCK", engine_type::v6, false},
    {"V8 SMALL BLOCK", engine_type::v8, false},
    {"V6 BIG BLOCK", engine_type::v6, true},
    {"V8 BIG BLOCK", engine_type::v8, true},
}};

constexpr float big_block_scale = 1.3f;

}  // namespace

// Has to run before the first `load_profile`, which looks its groups up in these indexes. The
// buffer index is made last because it lists the twins created on the line before.
void boat::load_metadata() {
  part_group_dictionary = index_by_type(part_group_list);
  buffer_groups_ = empty_twins(part_group_list);
  buffer_part_group_dictionary = index_by_type(buffer_groups_);
}

bool boat::load_profile(std::shared_ptr<boat_profile> data) {
  // Comes before the test for an empty profile, so that showing an empty one still clears the
  // previous boat. It doesn't read `profile`, but the lines below do: the first call on a new boat
  // must bring `data`.
  unload();
  if (data) {
    profile = std::move(data);
  }
  if (profile->is_empty) {
    return false;
  }
  object().set_local_scale(scale_factor);
  if (!load_body()) {
    log::warning("Boat '{}' has no hull, cabin or seat to show.", profile->get_name());
    unload();
    return false;
  }

  // Needs the cabin, whose mount it picks as `engine_root`, and must precede `connect_drives`,
  // which puts the engine on that mount or on an outboard.
  engine_A = get_engine();
  const drive_pair drives = place_drives(part_group_dictionary, *profile);
  propulsion_A = drives[0].drive;
  propulsion_B = drives[1].drive;
  propeller_A = drives[0].screw;
  propeller_B = drives[1].screw;
  connect_drives(drives);
  if (engine_A != nullptr) {
    // The first engine is loaded here; a second one is loaded by `connect_drives` as it is
    // fetched.
    engine_A->load(profile->engine_profile(), false);
  }
  hull->fo->start_floating(*rb);
  for (machine_part_group& group : part_group_list) {
    group.load_shaders();
  }

  load_fittings();
  load_materials();
  load_tuning();
  // Carried over the controller's own `load_metadata`, so that the wind is the same after a
  // reload.
  const vec3 wind = engine_controller->wind_drag;
  engine_controller->load_metadata();
  engine_controller->wind_drag = wind;
  load_flag();
  put_passengers_back();
  // Without an engine the boat is still fully dressed and its rider seated; false just says that
  // it can't race.
  return engine_A != nullptr;
}

bool boat::load_body() {
  // Adds the mounts that exist and then loads the profile's model for that type. Null pivots are
  // dropped, so a cabin with no `seat_B_pivot` gets one seat, not a seat on a null mount.
  const auto fill = [this](machine_part_type type, std::initializer_list<scene_object*> pivots) {
    machine_part_group* group = part_group_dictionary.at(type);
    std::ranges::remove_copy(pivots, std::back_inserter(group->transform_list), nullptr);
    group->load(profile->get_machine_part(type));
    return group;
  };

  hull = fill(machine_part_type::hull, {})->instance<kelvara::hull>(0);
  // Each missing model ends the work at once, because the next step reads its pivots.
  // `load_profile` then unloads whatever was already placed.
  if (hull == nullptr) {
    return false;
  }
  cabin = fill(machine_part_type::cabin, {hull->cabin_root})->instance<kelvara::cabin>(0);
  if (cabin == nullptr) {
    return false;
  }
  seat_A =
      fill(machine_part_type::seat, {cabin->seat_A_pivot, cabin->seat_B_pivot})->instance<seat>(0);
  return seat_A != nullptr;
}

void boat::unload() {
  // Must come first, while `cabin` still points at the model that the passengers are on.
  take_passengers_off();
  // A previewed drive hangs on the hull, and would follow it onto the next boat.
  for (machine_part_group& group : buffer_groups_) {
    group.unload();
  }
  buffer_part_list.clear();
  for (machine_part_group& group : part_group_list) {
    group.unload();
  }
  wing_controller.flush();
  name_labels_.reset();

  hull = nullptr;
  cabin = nullptr;
  seat_A = nullptr;
  engine_root = nullptr;
  propulsion_A = propulsion_B = nullptr;
  propeller_A = propeller_B = nullptr;
  if (engine_A != nullptr) {
    std::exchange(engine_A, nullptr)->release();
  }
  // With both `engine_A` and `engine_root` cleared by now, an empty pair mounts nothing: it frees
  // the second engine and empties the thrust's list of propellers.
  connect_drives({});
  engine_controller->release_models();
}

engine_model* boat::get_engine() {
  const part* configuration = profile->get_part("engine_configuration");
  return get_engine(configuration != nullptr ? configuration->title : std::string{});
}

// A title outside the table hides both holders and gives null. "V8 BIG BLOCK" shows the big
// holder, makes `engine_root_big` the mount and returns a v8 engine at scale 1.3. Without a cabin
// the engine is still given, but no mount is chosen.
engine_model* boat::get_engine(std::string_view title) {
  const auto found = std::ranges::find(engine_configurations, title, &engine_configuration::title);
  const bool known = found != engine_configurations.end();
  if (cabin != nullptr) {
    cabin->engine_holder->set_active(known && !found->big_block);
    cabin->engine_holder_big->set_active(known && found->big_block);
  }
  if (!known) {
    return nullptr;
  }
  if (cabin != nullptr) {
    engine_root = found->big_block ? cabin->engine_root_big : cabin->engine_root;
  }
  engine_model* model = zu::core->machine->get_engine(found->layout);
  model->scale = found->big_block ? big_block_scale : 1;
  return model;
}

// The cabin and the seat go back to their pools, perhaps to another boat, and must go empty.
void boat::take_passengers_off() {
  if (rider != nullptr) {
    rider->leave_seat();
  }
  if (cabin == nullptr) {
    return;
  }
  // Moving a camera to the boat takes it out of this list, so the loop takes the front one until
  // none is left.
  while (!cabin->vcam_first->children().empty()) {
    scene_object& camera = *cabin->vcam_first->children().front();
    camera.set_parent(object(), engine::keep::local_pose);
    parked_cameras_.push_back(&camera);
  }
  for (flag* flown : {zu::core->custom->flag_A, zu::core->custom->flag_B}) {
    // The two flags are shared by all boats, so one flying elsewhere is left alone.
    if (flown->target == cabin->flag_pivot) {
      flown->detach();
      flown->object().set_active(false);
    }
  }
}

void boat::put_passengers_back() {
  // The list is emptied as it is read. A camera that someone has moved off the boat in the
  // meantime stays where it was put.
  for (scene_object* camera : std::exchange(parked_cameras_, {})) {
    const bool still_aboard = camera->parent() == &object();
    if (still_aboard) {
      camera->set_parent(*cabin->vcam_first, engine::keep::local_pose);
    }
  }
  if (rider != nullptr) {
    rider->load(*this);
  }
}

}  // namespace kelvara
