/*
 * Turns the models of the catalogue into parts that the simulation can use. A template is a child
 * of the catalogue's folder that carries a part component and a pool. When the pool makes an
 * instance, the model's nodes are built under it, the part is added, and the wire overload for its
 * type looks up nodes by name and keeps pointers to them. Engines take another path: one is built
 * straight into the caller's object and gets its part slots from numbered pivots.
 */
#include "scenes/boats/part_models.h"

#include "boat_model/machine/cabin.h"
#include "boat_model/machine/hull.h"
#include "boat_model/machine/propeller.h"
#include "boat_model/machine/propulsion.h"
#include "boat_model/machine/seat.h"
#include "boat_model/part.h"
#include "engine/anim/animator.h"
#include "engine/core/data_node.h"
#include "engine/core/world.h"
#include "engine/physics/hull_buoyancy.h"
#include "engine/render/effects/contact_shadow.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/ui/text_mesh.h"
#include "framework/pools/object_pooler.h"
#include "simulation/engine/engine_model.h"
#include "simulation/engine/engine_motion.h"
#include "simulation/materials/shader_group.h"

namespace kelvara {
namespace {

// Measured from straight ahead to either side, so the wheel covers 120 degrees from lock to lock.
constexpr float wheel_lock_degrees = 60;
// Serves both as the text size of a name and as the height of the room it is fitted into.
constexpr float name_height = 0.15f;
const vec2 name_room{0.9f, name_height};
/// The shadow's soft edge lies outside the hull.
const vec2 shadow_margin{0.9f, 0.8f};
constexpr float shadow_opacity = 0.55f;
/// A wing's pivot is its leading edge, on pylons that stand 1.1 m lower; a flag flies from the top
/// of a 1.3 m pole.
constexpr float wing_middle_height = -0.45f;
constexpr float flag_view_height = 0.8f;
/// The nitrous cradle stands on tall legs below its shelf, and the bottle lies on top: a close-up
/// looks a little under the shelf to take in both.
constexpr float nos_view_height = -0.12f;
/// The drives hang from their mount on the transom down past the keel to the propeller.
constexpr float drive_view_height = -0.2f;

// An overload of wire runs once on each new instance, after its nodes are built.
void wire(hull& part) {
  scene_object& model = part.object();
  // The scale of this one node sizes both the buoyancy and the shadow. A node scaled 2 wide and 6
  // long gives a shadow of 2.9 by 6.8 with the margin.
  const vec3 size = model.at("buoyancy").local_scale();
  part.fo = &model.add<engine::hull_buoyancy>(size);
  model.add<engine::contact_shadow>(vec2{size.x, size.z} + shadow_margin, shadow_opacity).ground =
      0;

  part.propulsion = &model.at("propulsion");
  part.drive_view = &part.propulsion->add_child("drive_view", {0, drive_view_height, 0});
  part.propulsion_left = &model.at("propulsion_left");
  part.propulsion_right = &model.at("propulsion_right");
  part.propulsion_rear = &model.at("propulsion_rear");
  part.propulsion_rear_left = &model.at("propulsion_rear_left");
  part.propulsion_rear_right = &model.at("propulsion_rear_right");
  part.propulsion_rear_strut = &model.at("propulsion_rear_strut");
  part.propulsion_rear_strut_left = &model.at("propulsion_rear_strut_left");
  part.propulsion_rear_strut_right = &model.at("propulsion_rear_strut_right");
  part.cabin_root = &model.at("cabin_root");
  part.rear_pivot = &model.at("rear_pivot");
  // Optional, unlike the nodes above: the pointer is null where the hull has no such node.
  part.lock_pivot = model.find("lock_pivot");
}

// The "steering" parameter picks the point in the turn instead of time: 0 is 60 degrees about z, 1
// is -60, and 0.25 gives 30, as the easing is linear.
engine::animator& add_steering(scene_object& wheel) {
  auto& steering = wheel.add<engine::animator>();
  steering.scrubbed_by("steering")
      .turn_by(wheel, {{0, {0, 0, wheel_lock_degrees}},
                       {1, {0, 0, -wheel_lock_degrees}, engine::easing::linear}});
  // Halfway between the locks is straight ahead; 0 would show the wheel at full lock.
  steering.set_float("steering", 0.5f);
  return steering;
}

// Puts a wing of every brand on the pivot, all inactive. An index into wing_shaders is the same
// index into wing_brands, so the two must keep one order. The pivot must already be wired.
void add_wings(cabin& part) {
  for (std::size_t i = 0; i < cabin::wing_brands.size(); ++i) {
    const std::string name = fmt::format("boats/wing_{}", cabin::wing_brands[i]);
    scene_object& wing = engine::the<engine::model_library>().instantiate(name, *part.pivot_wing);
    wing.set_active(false);
    part.wing_shaders[i] = &wing.add<shader_group>();
  }
}

// The model's name must contain an underscore, since the seating pose is cut from there on;
// without one, substr throws.
void wire(cabin& part) {
  scene_object& model = part.object();
  part.engine_root = &model.at("engine_root");
  part.engine_root_big = &model.at("engine_root_big");
  part.engine_holder = &model.at("engine_holder");
  part.engine_holder_big = &model.at("engine_holder_big");
  part.seat_A_pivot = &model.at("seat_A_pivot");
  // Null in a cabin that has no second seat pivot.
  part.seat_B_pivot = model.find("seat_B_pivot");
  part.vcam_first = &model.at("vcam_first");
  part.target_look_at = &model.at("target_look_at");
  part.target_left = &model.at("target_left");
  part.target_right = &model.at("target_right");
  part.flag_pole = &model.at("flag_pole");
  part.flag_pivot = &model.at("flag_pivot");
  part.flag_view = &part.flag_pole->add_child("flag_view", {0, flag_view_height, 0});
  part.fuel_holder = &model.at("fuel_holder");
  part.fuel_small = &model.at("fuel_small");
  part.fuel_large = &model.at("fuel_large");
  part.fuel_premium = &model.at("fuel_premium");
  part.nos_holder = &model.at("nos_holder");
  part.nos_view = &part.nos_holder->add_child("nos_view", {0, nos_view_height, 0});
  part.nos_small = &model.at("nos_small");
  part.nos_large = &model.at("nos_large");
  part.nos_premium = &model.at("nos_premium");
  part.v_drive_direct = &model.at("v_drive_direct");
  part.v_drive_2 = &model.at("v_drive_2");
  part.v_drive_3 = &model.at("v_drive_3");
  part.pivot_wing = &model.at("pivot_wing");
  part.wing_view = &part.pivot_wing->add_child("wing_view", {0, wing_middle_height, 0});

  // "cabin_tri_open" is ridden in "pose_tri_open".
  part.anim_seating_position = "pose" + model.name().substr(model.name().find('_'));
  part.steering_wheel_anim = &add_steering(model.at("steering_wheel_anim"));
  for (const char* side : {"name_label_left", "name_label_right"}) {
    auto& label = model.at(side).add<ui::text_mesh>("", ui::text_style{.size = name_height});
    part.name_labels.push_back(&label.fit(name_room).lit());
  }
  // Comes after pivot_wing is set above, because the wings are made under it.
  add_wings(part);
}

void wire(seat& part) {
  part.rider_position = &part.object().at("rider_position");
}

// Kinds of drive differ in their nodes, so each of these pointers may be null and needs a check
// before use.
void wire(propulsion& part) {
  const scene_object& model = part.object();
  part.propeller_pivot = model.find("propeller_pivot");
  part.engine_pivot = model.find("engine_pivot");
  part.rear_strut_pivot_top = model.find("rear_strut_pivot_top");
  part.rear_strut_pivot_bottom = model.find("rear_strut_pivot_bottom");
}

void wire(propeller& part) {
  // The first renderer found counts as the blade, so the model needs at least one mesh and the
  // order of its meshes matters.
  part.blade = part.object().all_in_children<engine::mesh_renderer>().at(0);
}

// Taken by plain machine_part. A new part class without an overload of its own would also land
// here and stay unwired, with no error.
void wire(machine_part&) {}

// Finds the kind of drive from a word in the model's name. If a name held two of the words, the
// one earlier in the list would win.
propulsion_type drive_type_of(std::string_view model_name) {
  constexpr std::array<std::string_view, 4> words{"outboard", "inboard", "stern", "jet"};
  const auto found = std::ranges::find_if(words, [model_name](std::string_view word) {
    return model_name.find(word) != model_name.npos;
  });
  if (found == words.end()) {
    throw engine::data_error(fmt::format("{} names no kind of drive", model_name));
  }
  // The position in the list is the enum's value, so both must keep the same order: a name with
  // "stern" gives 2.
  return static_cast<propulsion_type>(found - words.begin());
}

void add_nodes(scene_object& object, const std::string& model_name) {
  const engine::model* source = engine::the<engine::model_library>().find(model_name);
  if (source == nullptr) {
    throw engine::data_error(fmt::format("the model {} cannot be read", model_name));
  }
  source->build_under(object);
}

/// What a template and its instances have in common.
template <typename Part>
Part& add_part(scene_object& object, const machine_part_data& model) {
  auto& part = object.add<Part>();
  part.type = model.type;
  // Runs for the template too, so a drive whose name fits no kind throws while the catalogue is
  // built, not when the first instance is made.
  if constexpr (std::is_same_v<Part, propulsion>) {
    part.propulsion_type = drive_type_of(model.machine_part_id);
  }
  return part;
}

template <typename Part>
machine_part& add_template(scene_object& folder, const machine_part_data& model) {
  const std::string& name = model.machine_part_id;
  // Drops the folders: "boats/hull_a" becomes "hull_a". Without a slash, npos + 1 wraps to 0 and
  // the whole name is kept.
  scene_object& object = folder.add_child(name.substr(name.rfind('/') + 1));
  // The model is captured by value because the pool calls this later, when the caller's reference
  // may no longer hold.
  auto& pool = object.add<objectPooler>(0, [model](scene_object& instance) {
    // Must come first: the lookups below search the nodes that this builds.
    add_nodes(instance, model.machine_part_id);
    instance.add<shader_group>();
    Part& part = add_part<Part>(instance, model);
    part.secondary_pivot = instance.find("secondary_pivot");
    wire(part);
  });
  pool.shouldExpand = true;

  // The template gets no nodes and is not wired, so its node pointers are not for use; only its
  // instances have them.
  Part& part = add_part<Part>(object, model);
  part.objectPooler = &pool;
  return part;
}

// Collects the pivots of one type, numbered from 0, and stops at the first gap: with numbers 0, 1
// and 3 the slot gets two. No pivots gives an empty slot.
machine_part_group engine_slot(const scene_object& layout, machine_part_type type) {
  machine_part_group slot{type};
  const auto next_name = [&] {
    return fmt::format("pivot_{}_{}", to_string(type), slot.transform_list.size());
  };
  while (scene_object* pivot = layout.find(next_name())) {
    slot.transform_list.push_back(pivot);
  }
  return slot;
}

}  // namespace

machine_part& add_part_template(scene_object& folder, const machine_part_data& model) {
  switch (model.type) {
    case machine_part_type::hull:
      return add_template<hull>(folder, model);
    case machine_part_type::cabin:
      return add_template<cabin>(folder, model);
    case machine_part_type::seat:
      return add_template<seat>(folder, model);
    case machine_part_type::propulsion:
    // Twin drives share the class of single ones; the part's type field still tells them apart.
    case machine_part_type::propulsion_twin:
      return add_template<propulsion>(folder, model);
    case machine_part_type::propeller:
      return add_template<propeller>(folder, model);
    default:
      return add_template<machine_part>(folder, model);
  }
}

// The nodes are built before the pivots are looked up, and the slots are filled before the
// metadata is loaded.
void make_engine(scene_object& object, engine_type layout, const std::string& model_name) {
  add_nodes(object, model_name);
  auto& model = object.add<engine_model>();
  model.engine_type = layout;
  model.motion = &object.add<engine_motion>();
  model.transmission_pivot = &object.at("transmission_pivot");
  for (int type = static_cast<int>(machine_part_type::block); type < machine_part_type_count;
       ++type) {
    // Empty slots are added too, so a type's slot always stands at its value minus that of block.
    model.part_group_list.push_back(engine_slot(object, static_cast<machine_part_type>(type)));
  }
  model.load_metadata();
}

}  // namespace kelvara
