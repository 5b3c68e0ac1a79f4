#include <gmock/gmock.h>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/ribbon_trail.h"
#include "engine/render/mesh.h"
#include "support/frames.h"

namespace kelvara::engine {
namespace {

using kelvara::testing::frame_seconds;
using kelvara::testing::run_for;

struct particles : ::testing::Test {
  particles() { scene.device.draws = true; }

  particle_system& add_system() {
    auto& system = emitter.add<particle_system>(preset);
    scene.settle();
    return system;
  }

  void drive(scene_object& moved, float speed, int frames) {
    for (; frames > 0; --frames) {
      moved.set_position(moved.position() + vec3{0, 0, speed * frame_seconds});
      scene.step(frame_seconds);
    }
  }

  particle_preset preset{.texture = "glow", .max_particles = 1000, .lifetime = {2, 2}};
  world scene;
  camera& lens = scene.root().add_child("camera", {0, 2, -12}).add<camera>();
  scene_object& emitter = scene.root().add_child("emitter");
};

TEST_F(particles, every_shipped_preset_draws_and_leaves_the_games_luck_alone) {
  const log::capture log;
  random_source untouched = scene.random;
  const auto names = assets::list("data/particles", ".json");
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    auto& system = scene.root().add_child(name).add<particle_system>(name);
    system.emission.rate_over_time += 50;
    system.play();
    run_for(0.1f);
    run_for(system.drawn() == nullptr ? 0.6f : 0);  // weather has to fall into view
    EXPECT_NE(system.drawn(), nullptr) << name;
    system.object().destroy();
  }
  run_for(0.1f);
  EXPECT_EQ(scene.root().children().size(), 2U) << "a destroyed system left its mesh behind";
  EXPECT_THAT(log.errors, ::testing::IsEmpty());
  EXPECT_EQ(scene.random.next(), untouched.next());
}

TEST_F(particles, bursts_stay_where_they_were_played_and_end_by_themselves) {
  preset.burst = 3;
  auto& system = add_system();
  system.play();
  emitter.set_position({5, 0, 0});
  emitter.set_local_scale(0.5f);
  system.emission.burst_count = 2;
  system.play();
  run_for(1);

  ASSERT_EQ(system.particles().size(), 9U);
  EXPECT_EQ(system.particles().front().position.x, 0);
  EXPECT_EQ(system.particles().back().position.x, 5);
  EXPECT_EQ(system.particles().back().size, vec2{0.5f});
  EXPECT_TRUE(system.playing());
  run_for(1.1f);
  EXPECT_FALSE(system.playing());
  EXPECT_EQ(system.drawn(), nullptr);
}

TEST_F(particles, a_trail_is_evenly_spaced_at_speed_and_skips_a_teleport) {
  preset.looping = preset.play_on_enable = true;
  auto& system = add_system();
  system.emission.rate_over_distance = 3;
  run_for(0.1f);
  drive(emitter, 120, 30);
  emitter.set_position({0, 0, 900});
  run_for(0.1f);

  const auto& laid = system.particles();
  EXPECT_NEAR(laid.size(), 180, 1);
  for (std::size_t i = 1; i < laid.size(); ++i) {
    ASSERT_NEAR(laid[i].position.z - laid[i - 1].position.z, 1 / 3.0f, 0.1f);
  }
}

TEST_F(particles, stopping_lets_particles_live_on_but_hiding_removes_them) {
  preset.looping = preset.play_on_enable = true;
  preset.rate = 30;
  auto& system = add_system();
  run_for(1);
  system.stop();
  run_for(0.5f);
  EXPECT_NEAR(system.particles().size(), 30, 1);

  emitter.set_active(false);
  EXPECT_EQ(system.drawn(), nullptr);
  emitter.set_active(true);
  run_for(0.5f);
  EXPECT_NEAR(system.particles().size(), 15, 1);
}

TEST_F(particles, a_cloud_that_fills_the_view_is_thinned_out) {
  preset.burst = 400;
  preset.size = 100;
  preset.overdraw = 10;
  auto& system = add_system();
  system.play();
  run_for(0.1f);
  ASSERT_NE(system.drawn(), nullptr);
  EXPECT_LT(system.drawn()->positions.size() / 4, 25U);
}

TEST_F(particles, rain_keeps_up_with_a_racing_camera) {
  auto& rain = emitter.add<particle_system>("rain_light");
  drive(lens.object(), 100, 90);
  const auto ahead = std::ranges::count_if(rain.particles(), [this](const particle& drop) {
    return drop.position.z > lens.object().position().z;
  });
  EXPECT_NEAR(static_cast<double>(ahead) / rain.particles().size(), 0.5, 0.15);
}

TEST_F(particles, a_wake_reaches_the_stern_and_is_as_long_as_it_lives) {
  auto& wake = emitter.add<ribbon_trail>();
  wake.lifetime = 1;
  drive(emitter, 30, 180);
  ASSERT_NE(wake.drawn(), nullptr);
  EXPECT_NEAR(wake.drawn()->bounds().max.z, emitter.position().z, 0.01f);
  EXPECT_NEAR(wake.drawn()->bounds().size().z, 30, 3);
}

TEST_F(particles, nothing_is_made_when_nothing_is_drawn) {
  scene.device.draws = false;
  auto& fire = emitter.add<particle_system>("fire");
  run_for(1);
  EXPECT_TRUE(fire.playing());
  EXPECT_TRUE(fire.particles().empty());
  EXPECT_EQ(fire.drawn(), nullptr);
}

}  // namespace
}  // namespace kelvara::engine
