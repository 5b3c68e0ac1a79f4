/*
 * Loads boat profiles into a simulated world and checks what the boat then shows and does: parts,
 * paint, engine, thrust, flag, rider and spray. The fixture keeps one stock profile and one boat
 * that shows it; a typical test changes the profile, loads it again and reads the result from the
 * boat or its engine controller. Where motion or particles matter, run_for lets simulated time
 * pass first. Paint is the exception to reloading, as it is expected to reach a shown boat
 * directly.
 */
#include "simulation/boat/boat.h"

#include "boat_model/machine/cabin.h"
#include "boat_model/machine/hull.h"
#include "boat_model/machine/propulsion.h"
#include "boat_model/machine/seat.h"
#include "engine/audio/audio_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/ship_controller.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/v_wake.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text_mesh.h"
#include "garage/custom/flag.h"
#include "garage/custom/zu_custom.h"
#include "scenes/boats/boats.h"
#include "simulation/boat/avatar.h"
#include "simulation/boat/boat_stream.h"
#include "simulation/boat/splash_emitter.h"
#include "simulation/boatyard.h"
#include "simulation/engine/engine_controller.h"
#include "simulation/engine/engine_model.h"
#include "simulation/materials/shader_group.h"
#include "support/frames.h"

namespace kelvara {
namespace {

using testing::run_for;

constexpr color red{1, 0, 0, 1};
constexpr color green{0, 1, 0, 1};

class assembled_boat : public testing::boatyard {
 protected:
  void SetUp() override { ASSERT_TRUE(shown.load_profile(profile)); }

  void fit(std::string_view bundle, std::string_view brand = {}) {
    profile->equip_part(catalogue_part(bundle, brand));
    ASSERT_TRUE(shown.load_profile());
  }

  // Reads the material that this boat draws with and not the profile, so a test sees whether the
  // paint really arrived. Needs a boat with a loaded hull.
  static color hull_color(const boat& painted) {
    return painted.hull->object().get<shader_group>()->materials[0].local_material->main_color();
  }

  // Fetched anew at each call, because a load or a preview can change the thrust. Needs a loaded
  // boat, as front() of an empty list is undefined.
  const engine::Engine& thrust() const { return shown.controller->engines.front(); }

  std::shared_ptr<boat_profile> profile = stock_boat();
  boat& shown = machine().get_boat(world->root());
  // A reference into the boat, so it must be declared after shown. It is bound once and still used
  // after other profiles are loaded, which therefore must not replace the controller.
  engine_controller& motor = *shown.engine_controller;
};

TEST_F(assembled_boat, every_dealership_build_shows_all_of_its_parts_at_once) {
  int builds = 0;
  for (const boat_grouping& model : DataManager::instance->dealership_list) {
    for (const auto& build : model.profiles) {
      SCOPED_TRACE(build->title);
      // A new boat for each build, with the earlier ones left standing, so a model that two boats
      // tried to share would be missing from one of them.
      boat& stand = machine().get_boat(world->root());
      ASSERT_TRUE(stand.load_profile(build->clone()));
      ASSERT_NE(stand.propulsion_A, nullptr);
      EXPECT_EQ(stand.propeller_A != nullptr, stand.propulsion_A->propeller_pivot != nullptr);
      EXPECT_EQ(hull_color(stand), build->custom_profile.paint_hull.color_primary);

      engine_profile& setup = stand.profile->engine_profile();
      stand.engine_A->load(setup, true);
      for (const machine_part_group& slot : stand.engine_A->part_group_list) {
        const bool fitted = setup.get_machine_part(slot.type) != nullptr;
        EXPECT_FALSE(slot.transform_list.empty()) << to_string(slot.type);
        EXPECT_EQ(slot.go_list.size(), fitted ? slot.transform_list.size() : 0);
      }
      ++builds;
    }
  }
  // Pins the size of the list, so that an empty or shortened one cannot pass without checking
  // anything.
  EXPECT_EQ(builds, 60);
  EXPECT_EQ(log.warnings, std::vector<std::string>{});
}

TEST_F(assembled_boat, reloading_reuses_the_pooled_models) {
  // Counts from the world's root and not from the boat, so a model that was taken off but kept
  // elsewhere in the world counts too, and a second load may not add to the sum.
  const auto model_count = [&] { return world->root().all_in_children<machine_part>().size(); };
  const std::size_t before = model_count();
  ASSERT_TRUE(shown.load_profile());
  EXPECT_EQ(model_count(), before);

  shown.unload();
  EXPECT_TRUE(shown.object().all_in_children<machine_part>().empty());
  run_for(0.1f);
}

TEST_F(assembled_boat, paint_and_name_reach_only_the_boat_that_shows_them) {
  // Painted after the load and with no new one: the colour has to reach the boat by itself.
  profile->custom_profile.paint_hull.set_color(0, red);
  boat& other = machine().get_boat(world->root());
  other.load_profile(stock_boat());
  other.profile->custom_profile.paint_hull.set_color(0, green);
  EXPECT_EQ(hull_color(shown), red);
  EXPECT_EQ(hull_color(other), green);

  // The cabin moves on to another profile, whose name the first must not overwrite.
  const auto successor = stock_boat();
  successor->custom_profile.name = "SECOND";
  successor->custom_profile.name_font_index = 99;
  shown.load_profile(successor);
  // The old profile updates its name after it was replaced; the label must not follow it any more.
  profile->custom_profile.update_name();
  const ui::text_mesh& label = *shown.cabin->name_labels.front();
  EXPECT_EQ(label.text(), "SECOND");
  EXPECT_EQ(label.style().font, zu_custom::font_file(font_name::gunship));
}

TEST_F(assembled_boat, a_paint_layer_that_hangs_on_a_slot_count_binds_only_at_that_count) {
  fit("wing", "viper");
  using layer = paint_profile::material_list;
  struct slot_case {
    const char* model;
    std::size_t slots;
    std::size_t watched;  ///< the slot that binds only at some counts
    bool bound;
  };
  // The return type is spelt out as a reference, as the resizing below has to change the boat's
  // own lists and not a copy.
  const auto slots_of = [&](std::string_view model) -> shader_controller& {
    return model == "wing"
               ? shown.wing_controller
               : shown.part_group_dictionary
                     .at(model == "cabin" ? machine_part_type::cabin : machine_part_type::seat)
                     ->shader_controller;
  };
  const auto layer_of = [&](std::string_view model) -> const layer& {
    const custom_profile& looks = profile->custom_profile;
    return model == "wing"    ? looks.paint_hull.materials_primary
           : model == "cabin" ? looks.paint_hull.materials_tertiary
                              : looks.paint_seat.materials_tertiary;
  };
  // The counts stand in pairs, one that binds and the next that does not: the cabin's slot 4 is
  // painted when there are 5 slots and left out when there are 6.
  for (const slot_case& c : {slot_case{"cabin", 5, 4, true}, slot_case{"cabin", 6, 4, false},
                             slot_case{"seat", 3, 2, true}, slot_case{"seat", 4, 2, false},
                             slot_case{"wing", 3, 0, true}, slot_case{"wing", 4, 0, false}}) {
    SCOPED_TRACE(fmt::format("{} with {} slots", c.model, c.slots));
    ASSERT_TRUE(shown.load_profile());
    shader_controller& model = slots_of(c.model);
    auto& copies = model.local_materials;
    ASSERT_FALSE(copies.empty());
    const shader_controller kept = model;
    // Both lists are brought to the same length. A short one is padded with separate copies of its
    // first material, so that the search below cannot find the watched slot through another one; a
    // long one is cut.
    for (auto* kind : {&copies, &model.local_materials_transparent}) {
      while (kind->size() < c.slots) {
        kind->push_back(std::make_shared<engine::material>(*kind->front()));
      }
      kind->resize(c.slots);
    }
    shown.load_materials();
    EXPECT_EQ(std::ranges::count(layer_of(c.model), copies[c.watched]) > 0, c.bound);
    model = kept;  // unloading fades every slot that the instances have
  }
}

TEST_F(assembled_boat, a_big_block_is_the_small_model_enlarged_on_its_own_bed) {
  for (const part& configuration :
       parts_catalogue::current().get_bundle("engine_configuration")->parts) {
    SCOPED_TRACE(configuration.title);
    fit("engine_configuration", configuration.id);
    const bool big = configuration.title.find("BIG") != std::string::npos;
    const cabin& cockpit = *shown.cabin;
    EXPECT_EQ(shown.engine_A->engine_type,
              configuration.title.starts_with("V6") ? engine_type::v6 : engine_type::v8);
    EXPECT_FLOAT_EQ(shown.engine_A->object().local_scale().x, big ? 1.3f : 1);
    EXPECT_EQ(shown.engine_A->object().parent(),
              big ? cockpit.engine_root_big : cockpit.engine_root);
    // The two beds take turns. The same boat is used through the whole loop, so each change of
    // size has to hide one bed as well as show the other.
    EXPECT_EQ(cockpit.engine_holder_big->active_self(), big);
    EXPECT_EQ(cockpit.engine_holder->active_self(), !big);
  }
}

TEST_F(assembled_boat, each_drive_gives_the_thrust_its_propellers_and_depth) {
  struct drive_case {
    const char* bundle;
    std::size_t propellers;
    float thrust_height;
  };
  profile->engine_profile().tuning_profile().prop_shaft_angle = 4;
  // The height goes with the kind of drive and not with the number of propellers: both inboards
  // push at -0.034, the stern drive and the jet at -0.085.
  for (const auto& [bundle, propellers, thrust_height] :
       {drive_case{"propulsion_inboard_twin", 2, -0.034f},
        {"propulsion_inboard", 1, -0.034f},
        {"propulsion_stern_twin", 2, -0.085f},
        {"propulsion_jet", 0, -0.085f}}) {
    SCOPED_TRACE(bundle);
    fit(bundle);
    EXPECT_EQ(thrust().propellerTransform.size(), propellers);
    EXPECT_EQ(motor.update_propellers, propellers > 0);
    EXPECT_FLOAT_EQ(thrust().thrustPosition.y, thrust_height);
  }
}

TEST_F(assembled_boat, a_missing_hull_or_engine_fails_and_the_next_load_works) {
  for (const std::string& missing : {profile->get_part(machine_part_type::hull)->metadata->name,
                                     std::string{"engine_configuration"}}) {
    SCOPED_TRACE(missing);
    const auto broken = stock_boat();
    broken->remove_part(missing);
    // Read again after the removal, so that the load works from a profile without the part.
    broken->load_metadata();
    EXPECT_FALSE(shown.load_profile(broken));
    // These frames run on a boat whose load has just failed; its updates must cope with that
    // before the good profile comes back.
    run_for(0.1f);
    EXPECT_TRUE(shown.load_profile(profile));
  }
}

TEST_F(assembled_boat, an_empty_gear_list_is_rebuilt_and_the_rest_of_the_tune_kept) {
  tuning_profile& tune = profile->engine_profile().tuning_profile();
  tune.prop_pitch = 0.5f;
  fit("transmission", "viper");
  // Cleared after fit has loaded the gearbox, so the next load meets an empty list and must fill
  // it, with two gears for this transmission. The pitch of 0.5 is the witness that the rest of the
  // tune was not reset.
  tune.config_transmission.clear();
  shown.load_profile();
  EXPECT_EQ(tune.config_transmission.size(), 2U);
  EXPECT_EQ(tune.prop_pitch, 0.5f);
  EXPECT_EQ(motor.transmission_type, transmission_type::gear_2);
}

TEST_F(assembled_boat, previews_come_and_go_and_leave_the_fitted_parts) {
  fit("custom_horn", "devil");
  fit("wing", "viper");
  fit("propulsion_stern");
  EXPECT_EQ(motor.audio_horn->clip(), engine::find_clip("horn_devil"));
  const auto wing_color = [&] { return shown.wing_controller.local_materials.at(0)->main_color(); };
  const auto drive_drawn = [&] {
    // Tells whether the fitted drive is hidden: a preview switches its renderer off and leaves the
    // model in place for the revert.
    return shown.propulsion_A->object().all_in_children<engine::mesh_renderer>().at(0)->enabled();
  };

  shown.override_part(catalogue_part("custom_horn", "angel"));
  shown.override_part(catalogue_part("wing", "cyber"));
  shown.override_part(catalogue_part("propulsion_inboard_twin"));
  EXPECT_EQ(motor.audio_horn->clip(), engine::find_clip("horn_angel"));
  EXPECT_TRUE(shown.cabin->object().at("wing_cyber").active_self());
  EXPECT_EQ(thrust().propellerTransform.size(), 2U);
  EXPECT_FALSE(drive_drawn());

  shown.revert_parts();
  EXPECT_EQ(motor.audio_horn->clip(), engine::find_clip("horn_devil"));
  EXPECT_FALSE(shown.cabin->object().at("wing_cyber").active_self());
  EXPECT_TRUE(shown.cabin->object().at("wing_viper").active_self());
  EXPECT_EQ(wing_color(), profile->custom_profile.paint_hull.color_primary);
  // Compares the pivots themselves, as a count of one would also fit another drive's propeller.
  EXPECT_EQ(thrust().propellerTransform, std::vector{shown.propulsion_A->propeller_pivot});
  EXPECT_EQ(shown.object().all_in_children<propulsion>().size(), 1U);
  EXPECT_TRUE(drive_drawn());

  part unknown_maker = catalogue_part("custom_horn", "angel");
  unknown_maker.id = "acme";
  shown.override_part(unknown_maker);
  EXPECT_EQ(motor.audio_horn->clip(), engine::find_clip("horn_oem"));
  shown.revert_parts();
}

TEST_F(assembled_boat, the_rider_the_camera_and_the_wind_outlast_a_change_of_boat) {
  avatar& rider = add_rider(world->root(), "rider");
  rider.load(shown);
  // Hung under the cabin's mount, so it would be lost if a change of cabin destroyed what hangs
  // there.
  const scene_object& camera = shown.cabin->vcam_first->add_child("camera");
  motor.wind_drag = {30, 0, 0};

  shown.load_profile(DataManager::instance->dealership_list.back().profiles[0]->clone());
  run_for(0.1f);
  EXPECT_EQ(rider.object().parent(), shown.seat_A->rider_position);
  EXPECT_TRUE(rider.object().active_in_hierarchy());
  EXPECT_LT(glm::distance(rider.object().at("hand_left").position(),
                          shown.cabin->target_left->position()),
            0.02f);
  EXPECT_EQ(camera.parent(), shown.cabin->vcam_first);
  EXPECT_EQ(motor.wind_drag, (vec3{30, 0, 0}));
}

TEST_F(assembled_boat, a_flag_flies_only_from_the_boat_that_hoisted_it) {
  // The flag belongs to the core and not to the boat, so the reference stays good while the boat
  // is loaded again.
  const flag& flown = *zu::core->custom->flag_A;
  custom_profile& looks = profile->custom_profile;
  looks.flag_equipped = true;
  looks.flag_id = "";
  shown.load_profile();
  EXPECT_EQ(flown.target, shown.cabin->flag_pivot);
  EXPECT_EQ(flown.mesh_renderer->materials[0]->get_texture("_MainTex"),
            zu::core->custom->flags.front().texture());

  looks.flag_id = "atlantis";
  shown.load_profile();
  EXPECT_TRUE(log.contains("Flag with ID: atlantis DNE."));
  // An unknown id hides the flag besides logging a line, so the cloth shown before does not go on
  // flying.
  EXPECT_FALSE(flown.object().active_self());
}

TEST_F(assembled_boat, it_floats_drives_and_throws_a_wake_that_stops_with_the_race) {
  splash_emitter& wake = add_wake(world->root(), "wake");
  wake.load_boat(shown);
  wake.turn_on();
  shown.unlock_position();
  run_for(1);
  EXPECT_NEAR(shown.object().position().y, 0, 0.1f);
  EXPECT_EQ(wake.ps_spray_left->emission.rate_over_time, 0);
  EXPECT_EQ(wake.ps_spray_left->main.size, vec2{2.5f});

  motor.start_engine();
  motor.set_gear(transmission_gear::N);
  motor.set_throttle(1);
  run_for(1);
  // Full throttle in neutral throws nothing: the back spray needs an engaged gear, not just a
  // running engine.
  EXPECT_EQ(wake.ps_spray_back->emission.rate_over_time, 0);

  motor.set_gear(transmission_gear::D_1);
  run_for(6);
  EXPECT_GT(shown.get_speed(), 30);
  EXPECT_GE(wake.ps_spray_back->emission.rate_over_time, 50);
  EXPECT_LT(glm::distance(wake.object().position(), shown.hull->propulsion_rear->position()), 1);
  // The wake faces backwards, as the boat runs towards positive z.
  EXPECT_LT(wake.object().forward().z, -0.99f);
  EXPECT_TRUE(wake.loop_wake->playing());
  EXPECT_GT(wake.loop_wake->volume, 0.1f);

  // Out of gear the back spray stops emitting; what is already in the air keeps its size.
  const engine::particle_start thrown = wake.ps_spray_back->main;
  motor.set_gear(transmission_gear::N);
  run_for(0.5f);
  EXPECT_EQ(wake.ps_spray_back->emission.rate_over_time, 0);
  // thrown is a copy taken before the gear change, so a change to the live settings would show
  // here.
  EXPECT_EQ(wake.ps_spray_back->main.size, thrown.size);
  EXPECT_EQ(wake.ps_spray_back->main.speed, thrown.speed);

  wake.turn_off();
  EXPECT_FALSE(wake.loop_wake->playing());
}

/// Every particle system of a spray, its layers with it.
std::vector<engine::particle_system*> systems_of(const engine::particle_system& spray) {
  return spray.object().all_in_children<engine::particle_system>();
}

struct spray_sample {
  std::size_t tail = 0;  // particles in the air
  float tail_top = 0;    // metres above the water
  std::size_t all = 0;   // in every spray of the wake
};

// The tail is the back spray alone, while all adds the three sprays together, the tail among them.
// tail_top starts at 0, so drops below the water do not lower it.
spray_sample sample_sprays(const splash_emitter& wake) {
  spray_sample seen;
  for (const auto* spray : systems_of(*wake.ps_spray_back)) {
    seen.tail += spray->particles().size();
    for (const engine::particle& drop : spray->particles()) {
      seen.tail_top = std::max(seen.tail_top, drop.position.y);
    }
  }
  for (const auto* side : {wake.ps_spray_back, wake.ps_spray_left, wake.ps_spray_right}) {
    for (const auto* spray : systems_of(*side)) {
      seen.all += spray->particles().size();
    }
  }
  return seen;
}

// What a race at the top of the fastest boat throws may cost no more than this many particles.
constexpr std::size_t spray_budget = 1400;

TEST_F(assembled_boat, the_rooster_tail_grows_with_speed_and_every_spray_stops_off_the_water) {
  world->device.draws = true;
  splash_emitter& wake = add_wake(world->root(), "wake");
  wake.load_boat(shown);
  wake.turn_on();
  motor.start_engine();
  motor.set_gear(transmission_gear::D_1);
  motor.set_throttle(1);
  // Lets the test set the speed that the wake sees; the boat itself does not have to reach it.
  wake.speed_override = true;

  spray_sample before;
  float narrower = 90;
  // The speeds must rise, because each round is compared with the one before: the tail's top has
  // to gain more than 0.3 at every step, and the wake's angle may not widen.
  for (const float mph : {0.0f, 30.0f, 70.0f, 130.0f}) {
    SCOPED_TRACE(mph);
    wake.speed = mph;
    run_for(2);
    const spray_sample now = sample_sprays(wake);
    if (mph == 0) {
      EXPECT_EQ(now.tail, 0U);
      EXPECT_EQ(now.all, 0U);
      EXPECT_FALSE(wake.v_wake->emitting);
    } else {
      EXPECT_GT(now.tail, before.tail);
      EXPECT_GT(now.tail_top, before.tail_top + 0.3f);
      EXPECT_LE(wake.v_wake->half_angle, narrower);
      EXPECT_TRUE(wake.v_wake->emitting);
    }
    EXPECT_LE(now.all, spray_budget);
    before = now;
    narrower = wake.v_wake->half_angle;
  }
  EXPECT_GT(before.tail_top, 6) << "at speed the tail stays low";
  EXPECT_LT(wake.v_wake->half_angle, 12) << "a planing hull's wake closes in at speed";

  // Beyond any boat's speed it stays in bounds, and no particle is cut off before its end.
  wake.speed = 400;
  run_for(2);
  const spray_sample fastest = sample_sprays(wake);
  EXPECT_LT(fastest.tail_top, 16) << "the tail flies out of the chase camera's view";
  EXPECT_LE(fastest.all, spray_budget);
  EXPECT_GE(wake.v_wake->half_angle, 8);
  for (const auto* side : {wake.ps_spray_back, wake.ps_spray_left, wake.ps_spray_right}) {
    for (const auto* spray : systems_of(*side)) {
      const auto& drops = spray->particles();
      // The front particle is taken as the oldest. In a system that is full and drops its oldest
      // to make room, the front would still be young; an empty system has nothing to check.
      EXPECT_TRUE(drops.empty() || drops.front().age > 0.9f)
          << spray->object().name() << " is full and drops its particles before they end";
    }
  }

  // Lifted off the water, the drive throws nothing and the wake makes no crest; what was in the
  // air falls back.
  scene_object& water = world->root().add_child("water", {0, -50, 0});
  // Puts the water 50 below the origin, out of the drive's reach, without moving the boat. Setting
  // the pointer back to null restores the usual surface.
  motor.water_plane = &water;
  run_for(3);
  EXPECT_EQ(sample_sprays(wake).all, 0U);
  EXPECT_FALSE(wake.v_wake->emitting);

  // Back on the water; the race ends with spray in the air, and all of it goes at once.
  motor.water_plane = nullptr;
  run_for(1);
  // Without this check the zero at the end could mean that there was no spray to remove.
  ASSERT_GT(sample_sprays(wake).all, 0U);
  wake.turn_off();
  EXPECT_EQ(sample_sprays(wake).all, 0U);
}

TEST_F(assembled_boat, a_peers_boat_keeps_its_streamed_speed_when_the_stream_ends) {
  // A stream that always reports 100 in reverse and remembers what it was told to drive, so the
  // hook and the unhook can both be seen in target.
  struct reversing_peer : boat_stream {
    report latest() const override { return {.velocity = 100, .gear = transmission_gear::R}; }
    void drive(scene_object* moved) override { target = moved; }
    scene_object* target = nullptr;
  } peer;
  shown.photon = &peer;
  shown.networked = true;
  shown.NETWORK_hook();
  EXPECT_EQ(peer.target, &shown.object());
  // In reverse the speed still reads as a positive 100; the direction lies in the gear.
  EXPECT_EQ(shown.get_speed(), 100);

  shown.NETWORK_unhook(true);
  EXPECT_EQ(peer.target, nullptr);
  // The last streamed speed passes to the rigid body: 100 mph times 0.44704 is 44.704 metres a
  // second, negative because the boat goes backwards.
  EXPECT_NEAR(shown.rb->velocity.z, -44.704f, 0.01f);
}

}  // namespace
}  // namespace kelvara
