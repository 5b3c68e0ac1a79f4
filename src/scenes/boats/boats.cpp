/*
 * Builds the scene objects for the boats: the machine with its pools and part templates, the
 * customising object, and the boat, rider and wake that go with them. The stage calls for the
 * first two once and keeps pointers to them in its root. Boats and engines are made later by
 * builders handed to the pools, while riders and wakes are added to a parent by the caller.
 * Components are wired by pointer to child objects, so the names used in the models must match
 * those looked up here.
 */
#include "scenes/boats/boats.h"

#include "boat_model/boat_profile.h"
#include "boat_model/machine/zu_machine.h"
#include "engine/anim/animator.h"
#include "engine/anim/inverse_kinematics.h"
#include "engine/audio/audio_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/ship_controller.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/ribbon_trail.h"
#include "engine/render/effects/v_wake.h"
#include "engine/render/effects/waterline_foam.h"
#include "engine/render/model_library.h"
#include "framework/pools/object_pooler.h"
#include "framework/zu.h"
#include "garage/custom/flag.h"
#include "garage/custom/zu_custom.h"
#include "scenes/boats/engine_rig.h"
#include "scenes/boats/part_models.h"
#include "scenes/stage.h"
#include "simulation/boat/avatar.h"
#include "simulation/boat/boat.h"
#include "simulation/boat/splash_emitter.h"

namespace kelvara {
namespace {

// The race cameras of a boat in the east lane, in its wake's space: x is to port, z astern. The
// dynamic camera stands on the shore side, so that both boats are in the picture; the rival camera
// stands on the rival's side, ahead of where our own spray leaves the hull and high over it.
const vec3 dynamic_camera_place{-4.2f, 1.4f, -10.0f};
// Given for the east lane; add_wake() mirrors it for the west.
const vec3 rival_camera_place{7.0f, 4.0f, -6.0f};

constexpr float wake_full_volume_distance = 14;

// The pool is given a count of 0 and allowed to expand, so instances come from the builder as they
// are needed. The builder is moved into the pool and must not rely on locals of its caller.
objectPooler& add_pool(scene_object& folder, const std::string& name, objectPooler::builder build) {
  auto& pool = folder.add_child(name).add<objectPooler>(0, std::move(build));
  pool.shouldExpand = true;
  return pool;
}

zu_machine& build_machine(scene_object& object) {
  auto& machine = object.add<zu_machine>();
  scene_object& templates = object.add_child("templates");
  machine.pooled_machine_parts = &object.add_child("pooled_machine_parts");
  machine.boat = &add_pool(templates, "boat", [](scene_object& instance) { make_boat(instance); });
  // The name serves twice, as the pool's name and as the end of the model path: "v6" leads to
  // "engines/v6".
  for (const auto& entry : {std::pair{engine_type::v6, "v6"}, std::pair{engine_type::v8, "v8"}}) {
    // The builder copies entry, because it can run after this loop has ended.
    machine.engine_list[entry.first] =
        &add_pool(templates, entry.second, [entry](scene_object& instance) {
          make_engine(instance, entry.first, fmt::format("engines/{}", entry.second));
        });
  }
  // Holds templates by reference, which works because that object is a child of the machine's own
  // object and not a local one.
  machine.make_part_template = [&templates](const machine_part_data& model) -> machine_part& {
    return add_part_template(templates, model);
  };
  return machine;
}

// The child is switched off before the caller adds components to it, so those are added to an
// inactive object.
scene_object& add_hidden(scene_object& parent, std::string name) {
  scene_object& child = parent.add_child(std::move(name));
  child.set_active(false);
  return child;
}

zu_custom& build_custom(scene_object& object) {
  auto& custom = object.add<zu_custom>();
  custom.flag_A = &add_hidden(object, "flag_A").add<flag>();
  custom.flag_B = &add_hidden(object, "flag_B").add<flag>();
  return custom;
}

// The elbow bends down and to the side. outward is -1 for the left arm and 1 for the right, giving
// x values of -0.6 and 0.6.
engine::two_bone_limb arm_of(const scene_object& figure, const std::string& side, float outward) {
  return {.upper = &figure.at("upper_arm_" + side),
          .lower = &figure.at("forearm_" + side),
          .end = &figure.at("hand_" + side),
          .bend_direction = {outward * 0.6f, -1, 0}};
}

}  // namespace

void build_boats(stage& stage) {
  stage.root.machine = &build_machine(stage.world.add_child("machine"));
  stage.root.custom = &build_custom(stage.world.add_child("custom"));
}

boat& make_boat(scene_object& object) {
  auto& made = object.add<boat>();
  made.controller = &object.add<engine::ship_controller>();
  // The body belongs to the controller, so the controller has to be added first; boat and
  // controller then share one body.
  made.rb = made.controller->body;
  add_engine_controller(made);
  // An empty profile stands in until a real one is given, so the pointer is not null and is_empty
  // tells the two apart.
  made.profile = std::make_shared<boat_profile>();
  made.profile->is_empty = true;

  using enum machine_part_type;
  // The hull is the one group with a fixed transform, made here. The groups in the loop below are
  // marked as having dynamic pivots instead.
  made.part_group_list.emplace_back(hull).transform_list = {&object.add_child("hull_root")};
  for (const machine_part_type type : {cabin, seat, propulsion, propulsion_twin, propeller}) {
    made.part_group_list.emplace_back(type).dynamic_pivots = true;
  }
  // Runs once the part groups are in the list, and the position is locked after that.
  made.load_metadata();
  made.lock_position();
  return made;
}

avatar& add_rider(scene_object& parent, std::string name) {
  scene_object& figure = engine::the<engine::model_library>().instantiate("boats/rider", parent);
  figure.set_name(std::move(name));
  // The figure stays inactive while its parts are wired, and is returned that way; the caller
  // shows it.
  figure.set_active(false);

  auto& rider = figure.add<avatar>();
  rider.anim = &figure.add<engine::animator>();
  for (const char* pose : {"pose_runnerbottom", "pose_tri_open", "pose_tri_capsule"}) {
    // The model carries a node for each pose, and that node's rotation becomes a single key at
    // time 0 for the torso. A pose is therefore changed in the model, but its node must keep its
    // name.
    rider.anim->state(pose).rotation(figure.at("torso"), {{0, figure.at(pose).local_euler()}});
  }
  rider.ik = &figure.add<engine::hand_ik>();
  rider.ik->left_hand = arm_of(figure, "left", -1);
  rider.ik->right_hand = arm_of(figure, "right", 1);
  rider.look_ik = &figure.add<engine::look_at_ik>(figure.at("head"));
  return rider;
}

splash_emitter& add_wake(scene_object& parent, std::string name) {
  scene_object& object = add_hidden(parent, std::move(name));
  auto& wake = object.add<splash_emitter>();
  // The preset names both the child object and the effect it loads.
  const auto add_effect = [&object](const std::string& preset) {
    return &object.add_child(preset).add<engine::particle_system>(preset);
  };
  wake.wake_ribbon = &object.add_child("wake_ribbon").add<engine::ribbon_trail>();
  wake.v_wake = &object.add_child("v_wake").add<engine::v_wake>();
  wake.waterline = &object.add_child("waterline").add<engine::waterline_foam>();
  wake.ps_foam_trail = add_effect("foam_trail");
  // The foam trail begins with its emission off, so showing the wake does not start it by itself.
  wake.ps_foam_trail->emission.enabled = false;
  wake.ps_spray_left = add_effect("spray_left");
  wake.ps_spray_right = add_effect("spray_right");
  wake.ps_spray_back = add_effect("spray_back");
  wake.ps_horn = add_effect("horn_spray");
  wake.ps_explode = add_effect("explosion_splash");

  auto& rush = object.add<engine::audio_source>();
  rush.set_clip(engine::find_clip("wake_loop"));
  rush.group = "sound";
  rush.loop = true;
  rush.play_on_enable = true;
  rush.positioned = true;
  rush.full_volume_distance = wake_full_volume_distance;
  // The loop plays from the moment the object is enabled but is silent until something raises the
  // volume.
  rush.volume = 0;
  wake.loop_wake = &rush;

  // Flips x alone, so a west camera keeps its height and distance: the dynamic one moves from -4.2
  // to 4.2, the rival one from 7 to -7.
  const vec3 mirrored{-1, 1, 1};
  wake.cam_dynamic_east = &object.add_child("cam_dynamic_east", dynamic_camera_place);
  wake.cam_dynamic_west = &object.add_child("cam_dynamic_west", dynamic_camera_place * mirrored);
  wake.cam_rival_east = &object.add_child("cam_rival_east", rival_camera_place);
  wake.cam_rival_west = &object.add_child("cam_rival_west", rival_camera_place * mirrored);
  return wake;
}

}  // namespace kelvara
