/*
 * Places the garage, the showroom and the studio in the world and fills in the pointers that their
 * components work with. Both halls come from one routine that adds numbered bays with a trailer in
 * each, and the home garage then gets two bays without one. Trailers and stands share a helper
 * that puts a prop on a spring. The rooms start inactive and are published through stage.game,
 * where the panels look for them.
 */
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/render/effects/contact_shadow.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "framework/game_manager.h"
#include "framework/widgets/springy.h"
#include "garage/home/garage.h"
#include "garage/prep/engine_stand.h"
#include "garage/prep/prep.h"
#include "scenes/garage/garage.h"

namespace kelvara {
namespace {

// With the jukebox and the lounge the garage has 8 bays, so its model needs points numbered 0 to
// 7.
constexpr int garage_boat_bays = 6;
constexpr int showroom_bays = 10;
const vec2 trailer_shadow{3.2f, 8};
const vec2 stand_shadow{3, 6.5f};

scene_object& place_model(const std::string& name, scene_object& parent) {
  return engine::the<engine::model_library>().instantiate(name, parent);
}

// A room's light is baked in, and its roof would shade everything under it.
scene_object& build_room(stage& stage, const std::string& model) {
  scene_object& room = place_model(model, stage.world);
  room.set_active(false);
  // This runs before trailers and stands are placed, so only the room's own surfaces stop casting
  // shadows.
  for (auto* surface : room.all_in_children<engine::mesh_renderer>()) {
    surface->cast_shadows = false;
  }
  return room;
}

/// A prop on a spring, over a patch of shade.
Springy& place_sprung(const std::string& model, scene_object& floor, vec2 shadow) {
  // Shade and spring belong to the floor, and only the model is handed over as GeoParent, so the
  // shade need not follow its wobble.
  floor.add<engine::contact_shadow>(shadow);
  auto& spring = floor.add<Springy>();
  spring.GeoParent = &place_model(model, floor);
  return spring;
}

garage_spot& add_bay(garage& hall, std::string title) {
  // Taken before the spot is added, so the first bay reads bay_0, boat_point_0 and camera_point_0
  // although its title is BAY 1.
  const std::size_t index = hall.garage_spots.size();
  const auto point = [&](const char* name) {
    return &hall.object().at(fmt::format("{}_{}", name, index));
  };
  auto& spot = point("bay")->add_child(std::move(title)).add<garage_spot>();
  spot.camera_target = point("boat_point");
  spot.camera_spawnpoint = point("camera_point");
  spot.boat_point = &spot.object().add_child("boat_point");
  hall.garage_spots.push_back(&spot);
  return spot;
}

garage& build_hall(stage& stage, const std::string& model, int boat_bays) {
  auto& hall = build_room(stage, model).add<garage>();
  for (int number = 1; number <= boat_bays; ++number) {
    garage_spot& spot = add_bay(hall, fmt::format("BAY {}", number));
    // The trailer fields are set only in this loop. The jukebox and lounge bays come from add_bay
    // alone, so check the kind of bay before using them.
    spot.wobble_rb = &place_sprung("boats/trailer", spot.object(), trailer_shadow);
    const scene_object& trailer = *spot.wobble_rb->GeoParent;
    // The spot's own boat_point hangs from the trailer, so whatever stands on it moves with the
    // trailer.
    spot.boat_point->attach_to(trailer.at("boat_point"));
    spot.boat_rear_pivot = &trailer.at("boat_rear_pivot");
    spot.trailer_rod = &trailer.at("trailer_rod");
    spot.trailer_rod_x = &trailer.at("trailer_rod_x");
    spot.trailer_rod_y = &trailer.at("trailer_rod_y");
  }
  return hall;
}

engine_stand& build_engine_stand(scene_object& floor) {
  auto& stand = floor.add<engine_stand>();
  stand.wobble_engine = &place_sprung("props/engine_stand", floor, vec2{2.2f});
  // Looked up after the stand's model has been placed under the floor.
  stand.rest = &floor.at("engine_pivot");
  stand.hook = &stand.rest->add_child("hook");
  stand.camera_target = &floor.add_child("camera_target", {0, 1.25f, 0});
  // Both states drive one share: pop takes it from 0 to 1 in 0.5, push brings it back in half that
  // time.
  const auto carry = [&stand](float share) { stand.carry(share); };
  stand.engine_pivot = &floor.add<engine::animator>();
  stand.engine_pivot->state("pop").drive(carry, {{0, 0}, {0.5f, 1}}, "carry");
  stand.engine_pivot->state("push").drive(carry, {{0, 1}, {0.25f, 0}}, "carry");
  return stand;
}

}  // namespace

void build_halls(stage& stage) {
  garage& home = build_hall(stage, "places/garage", garage_boat_bays);
  // Added after the boat bays, which therefore keep indexes 0 to 5; the jukebox gets 6 and the
  // lounge 7.
  add_bay(home, "JUKEBOX").is_jukebox = true;
  add_bay(home, "LOUNGE").is_living_room = true;
  stage.game.garage = &home;

  stage.game.showroom = &build_hall(stage, "places/showroom", showroom_bays);
  stage.game.showroom->showroom = true;
}

void build_studio(stage& stage) {
  auto& studio = build_room(stage, "places/studio").add<prep>();
  stage.game.prep = &studio;
  scene_object& middle = studio.object().at("boat_stand_point");
  studio.wobble_base = &place_sprung("props/boat_stand", middle, stand_shadow);
  studio.boat_pivot = &middle.at("boat_pivot");
  studio.camera_target = &middle.add_child("camera_target", {0, 1, 0});
  studio.engine_stand = &build_engine_stand(studio.object().at("engine_stand_point"));
  studio.camera_spawnpoint = &studio.object().at("camera_point");
  studio.particle_sparkle = &studio.camera_target->add_child("sparkle");
  studio.particle_sparkle->add<engine::particle_system>("sparkle");
}

}  // namespace kelvara
