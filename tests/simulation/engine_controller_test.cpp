/*
 * Runs the engine controller on a physical hull in a small world and reads back revs, thrust,
 * speed and sound. The fixture wires boat, body, cabin and audio by hand, then load carries the
 * profile's figures into the body and the controller. Tests that change the profile or its tuning
 * call load again before they look at the result. Most then set gear and throttle and let frames
 * pass, while the shifting tests read the effect straight after the call.
 */
#include "simulation/engine/engine_controller.h"

#include <gtest/gtest.h>

#include "boat_model/machine/cabin.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/firing_synth.h"
#include "engine/physics/hull_buoyancy.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/ship_controller.h"
#include "engine/render/effects/particle_system.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "scenes/boats/engine_rig.h"
#include "simulation/boat/boat.h"
#include "support/frames.h"
#include "support/pitch.h"
#include "support/shipped_catalogue.h"

namespace kelvara {
namespace {

using testing::run_for;
using testing::run_until;
using enum transmission_gear;

/// A stock boat afloat with its engine wired up, but without any models.
class engine_on_water : public ::testing::Test, protected testing::shipped_catalogue {
 protected:
  engine_on_water() {
    zu::core = &root;
    root.audio = &audio;
    hull.controller = &object.add<engine::ship_controller>();
    hull.rb = hull.controller->body;
    hull.cabin = &object.add_child("cabin").add<cabin>();
    hull.cabin->nos_holder = &object.add_child("nos_holder", {0.3f, 0.4f, -1});
    object.add<engine::hull_buoyancy>().start_floating(*hull.rb);
    hull.profile = new_boat();
    load();
  }

  // This body runs before the members are destroyed, so the global pointer is cleared while root
  // still exists and never dangles.
  ~engine_on_water() override { zu::core = nullptr; }

  // Must be called again after any change to the profile, its parts or its tuning. The stats are
  // recalculated first because the body takes its mass and drag from them.
  void load() {
    hull.profile->load_stats();
    hull.rb->mass = hull.profile->calculated_mass;
    hull.rb->angular_drag = hull.profile->calculated_angular_drag;
    motor.load_metadata();
  }

  // The ratios go into the tuning before the switch and the load, so both work from the new table.
  // The second number of each pair is the gear's ratio.
  void fit_gearbox(transmission_type type, std::vector<data_point> ratios) {
    tuning().config_transmission = std::move(ratios);
    motor.switch_transmission(type);
    load();
  }

  void floor_it(transmission_gear gear) {
    motor.start_engine();
    motor.set_gear(gear);
    motor.set_throttle(1);
  }

  tuning_profile& tuning() const { return hull.profile->engine_profile().tuning_profile(); }

  // Declaration order matters: object is created in scene, hull on object and motor on hull, each
  // by the initialiser of its member.
  engine::world scene;
  zu root;
  zu_audio audio;
  scene_object& object = scene.root().add_child("boat");
  boat& hull = object.add<boat>();
  engine_controller& motor = add_engine_controller(hull);
};

TEST_F(engine_on_water, drives_only_in_gear_in_the_water_and_under_its_own_control) {
  floor_it(N);
  run_for(5);
  EXPECT_GT(motor.rpm, 3000);
  EXPECT_LT(hull.get_speed(), 0.5f);

  // Under ai_mode the thrust is still calculated but does not push the hull, so a large thrust
  // goes with almost no speed.
  motor.ai_mode = true;
  motor.set_gear(D_1);
  run_for(1);
  EXPECT_GT(motor.thrust, 1000);
  EXPECT_LT(hull.get_speed(), 0.5f);

  motor.ai_mode = false;
  object.set_position({0, 3, 0});
  // Under ordinary gravity the hull drops less than half a metre in 0.3 s, so it is still in the
  // air when the thrust is read.
  run_for(0.3f);
  EXPECT_EQ(motor.thrust, 0);

  floor_it(R);
  run_for(4);
  EXPECT_LT(hull.rb->velocity.z, -2);

  motor.disable_input();
  motor.set_throttle(1);
  run_for(10);
  EXPECT_EQ(motor.thrust, 0);
  EXPECT_NEAR(motor.rpm, engine_controller::idle_rpm, 1);
}

TEST_F(engine_on_water, every_class_runs_straight_and_wet_through_wind_and_chop) {
  using enum boat_classification;
  for (const boat_classification drag_class : {drag_pwc, drag_elm, drag_pro, drag_sx}) {
    for (const int build : {0, 3}) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(drag_class) << " build " << build);
      hull.profile = new_boat(drag_class, build);
      // The same hull serves all eight runs, so its motion, position and heading are cleared
      // before the next profile is loaded.
      hull.rb->stop();
      object.set_position({});
      object.set_euler({});
      load();
      motor.wind_drag = {-20, 0, 0};
      floor_it(D_1);

      int frames = 0;
      int dry_frames = 0;
      ASSERT_TRUE(run_until([&] {
        if (++frames % 75 == 0) {
          motor.chop(0.42f);
        }
        // The first frame after the reset is left out; from the second on, a single frame out of
        // the water fails the run.
        dry_frames += frames > 1 && !motor.submerged ? 1 : 0;
        return object.position().z > 437;
      }));
      EXPECT_EQ(dry_frames, 0);
      EXPECT_LT(std::abs(object.position().x), 2.5f) << "well inside its lane, unsteered";
      EXPECT_GT(hull.get_speed(), motor.base_max_speed * 0.9f);
    }
  }
}

TEST_F(engine_on_water, wear_and_the_launch_kit_limit_the_revs) {
  const float healthy_rpm = hull.profile->dyno_profile.rpm_max;
  const float healthy_speed = motor.base_max_speed;
  // Below 0.4 health the revs are capped at a flat 4000. At exactly 0.4 the milder band applies,
  // with 88% of the revs and 94% of the speed.
  hull.profile->engine_profile().health = 0.39f;
  load();
  EXPECT_EQ(motor.rpm_max, 4000);
  hull.profile->engine_profile().health = 0.4f;
  load();
  EXPECT_FLOAT_EQ(motor.rpm_max, healthy_rpm * 0.88f);
  EXPECT_FLOAT_EQ(motor.base_max_speed, healthy_speed * 0.94f);

  tuning().rpm_launch = 2000;
  tuning().rpm_rev_limit = 3000;
  load();
  EXPECT_EQ(motor.rpm_limiter, 0) << "no kit is fitted";
  // With the kit fitted, neutral holds the revs at rpm_launch and a forward gear holds them at
  // rpm_rev_limit.
  hull.profile->equip_part(part_of("tuning_launch_kit", "viper"));
  load();
  floor_it(N);
  run_for(5);
  EXPECT_EQ(motor.rpm, 2000);
  motor.set_gear(D_1);
  run_for(5);
  EXPECT_EQ(motor.rpm, 3000);
}

TEST_F(engine_on_water, shifts_stay_within_the_box_and_rescale_the_revs) {
  fit_gearbox(transmission_type::gear_2, {{1, 0.8f}, {2, 1.5f}});
  EXPECT_EQ(motor.gear, N);
  // Engaging D_1 from neutral keeps the revs. Going from D_1 to D_2 scales them by the old ratio
  // over the new one: 6000 * 0.8 / 1.5 = 3200.
  motor.rpm = 6000;
  EXPECT_TRUE(motor.toggle_up());
  EXPECT_EQ(motor.rpm, 6000);
  EXPECT_TRUE(motor.toggle_up());
  EXPECT_FLOAT_EQ(motor.rpm, 3200);
  EXPECT_FALSE(motor.toggle_up());
  EXPECT_EQ(motor.gear, D_2);

  for (const transmission_gear expected : {D_1, N, R}) {
    EXPECT_TRUE(motor.toggle_down());
    EXPECT_EQ(motor.gear, expected);
  }
  EXPECT_FALSE(motor.toggle_down());
  motor.set_gear(D_1);
  EXPECT_EQ(motor.rpm, 0);
}

TEST_F(engine_on_water, a_new_gear_table_replaces_the_old_before_a_gear_is_engaged) {
  fit_gearbox(transmission_type::gear_7, std::vector<data_point>(12, {1, 2}));
  EXPECT_EQ(motor.gear_ratio.back(), 2);
  // The shorter table must also clear the slots it does not fill, or the 2 left by the previous
  // gearbox would remain at index 2.
  fit_gearbox(transmission_type::direct, {{1, 0.9f}});
  EXPECT_EQ(motor.current_gear_ratio, 0.9f);
  EXPECT_EQ(motor.gear_ratio[2], 0);
}

TEST_F(engine_on_water, nitrous_hisses_only_with_a_real_tank) {
  hull.profile->equip_part(part_of("engine_nos", "oem"));
  load();
  EXPECT_FALSE(motor.audio_nos->object().active_self());
  hull.profile->equip_part(part_of("engine_nos", "viper"));
  load();
  EXPECT_TRUE(motor.audio_nos->object().active_self());
}

TEST_F(engine_on_water, flat_out_the_engine_is_at_least_12_db_louder_than_at_idle) {
  motor.start_engine();
  run_for(2);
  ASSERT_NEAR(motor.rpm, engine_controller::idle_rpm, 50);
  const float idle = motor.audio_engine->volume;
  floor_it(D_1);
  run_for(6);
  ASSERT_GT(motor.rpm, 0.8f * motor.rpm_max);
  const float flat_out = motor.audio_engine->volume;
  // 12 dB is a factor of about 4 in volume, so with full volume capped at 1 the idle can be no
  // louder than about 0.25.
  EXPECT_GE(20 * std::log10(flat_out / idle), 12) << idle << " at idle, " << flat_out;
  EXPECT_LE(flat_out, 1) << "a louder voice would be clipped to full";
}

/// What the engine sounds like at these revs on the dyno, a third of a second of it.
std::vector<float> heard_at(engine_controller& motor, float rpm, float throttle) {
  motor.rpm = rpm;
  motor.throttle = throttle;
  run_for(0.05f);
  // The cast to a reference throws if the engine's stream is of another kind, so a wrong voice
  // fails the test here.
  auto& synth = dynamic_cast<engine::firing_synth&>(*motor.audio_engine->stream());
  std::vector<float> sound(engine::sound_stream::sample_rate / 3);
  synth.render(sound);  // settles on the new revs
  synth.render(sound);
  return sound;
}

TEST_F(engine_on_water, every_engine_on_sale_fires_at_its_own_pitch_from_idle_to_redline) {
  const auto configurations = catalogue.get_category("configuration");
  ASSERT_EQ(configurations.size(), 4u);
  for (const part* configuration : configurations) {
    std::shared_ptr<boat_profile> sold;
    for (const boat_grouping& group : dealer.dealership_list) {
      for (const auto& profile : group.profiles) {
        const part* own = profile->engine_profile().get_part("engine_configuration");
        // Takes the first boat on sale with this configuration; the null check keeps later matches
        // from replacing it.
        if (sold == nullptr && own != nullptr && own->id == configuration->id) {
          sold = profile->clone();
        }
      }
    }
    ASSERT_NE(sold, nullptr) << configuration->id << " comes in no boat";
    hull.profile = sold;
    load();
    motor.dyno_mode = true;
    motor.audio_controller->set_active(true);
    // Any title that does not start with V6 is taken as eight cylinders, so a configuration with
    // another count needs a new case here.
    const int cylinders = configuration->title.starts_with("V6") ? 6 : 8;
    ASSERT_NE(motor.audio_engine->stream(), nullptr);
    EXPECT_EQ(engine_voice_of(configuration->id).layout.cylinders, cylinders)
        << configuration->title;

    const float redline = motor.rpm_max;
    for (int step = 0; step <= 6; ++step) {
      const float rpm =
          engine_controller::idle_rpm + (redline - engine_controller::idle_rpm) * step / 6;
      // In a four-stroke engine each cylinder fires once in two turns. Eight cylinders at 3000 rpm
      // give 50 * 8 / 2 = 200 Hz, with 10 Hz of tolerance.
      const float expected = rpm / 60 * cylinders / 2;
      EXPECT_NEAR(testing::fundamental_hz(heard_at(motor, rpm, step == 0 ? 0 : 1),
                                          engine::sound_stream::sample_rate),
                  expected, 0.05f * expected)
          << configuration->title << " at " << rpm << " rpm of " << redline;
    }
  }
}

TEST_F(engine_on_water, a_shift_cuts_the_roar_and_nitrous_is_heard_only_while_it_flows) {
  fit_gearbox(transmission_type::gear_2, {{1, 1.2f}, {1, 0.8f}});
  hull.profile->equip_part(part_of("engine_nos", "viper"));
  load();
  floor_it(D_1);
  run_for(2);
  EXPECT_FLOAT_EQ(motor.sound_load(), 1);
  EXPECT_EQ(motor.audio_nos->volume, 0);

  ASSERT_TRUE(motor.toggle_up());
  run_for(0.05f);
  EXPECT_EQ(motor.sound_load(), 0) << "the drive is cut for a moment";
  run_for(0.3f);
  EXPECT_FLOAT_EQ(motor.sound_load(), 1);

  motor.nos_activated = true;
  run_for(0.1f);
  EXPECT_GT(motor.audio_nos->volume, 0);
}

TEST_F(engine_on_water, a_display_boat_turns_the_propellers_it_has) {
  motor.preview_mode = true;
  motor.update_propellers = true;
  run_for(0.1f);  // with no propeller mount at all

  scene_object& pivot = object.add_child("propeller_pivot");
  hull.controller->engines.front().propellerTransform = {&pivot};
  run_for(12);
  // The pivot turns 36 degrees a second, so 12 s make 432, which reads as 72 after a full turn.
  EXPECT_NEAR(pivot.local_euler().z, 12 * 36 - 360, 1);
}

TEST_F(engine_on_water, an_explosion_ends_in_fire_unless_the_boat_is_reloaded_first) {
  floor_it(D_1);
  run_for(3);
  motor.explode();
  EXPECT_FALSE(motor.engine_on);
  run_for(0.45f);
  EXPECT_FALSE(motor.ps_fire->playing());
  run_for(0.6f);
  EXPECT_TRUE(motor.ps_fire->playing());

  // The reload has to drop the pending fire of this second explosion and also put out the one
  // already burning from the first.
  motor.explode();
  load();
  run_for(2);
  EXPECT_FALSE(motor.ps_fire->playing());
}

}  // namespace
}  // namespace kelvara
