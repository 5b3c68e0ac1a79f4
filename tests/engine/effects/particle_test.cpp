/*
 * Checks particle systems, the ribbon wake and the V-shaped wake by running a small world and
 * reading the particles and meshes they produce. The fixture holds a camera, an emitter object and
 * a preset that tests adjust before a system is made from it; afterwards they steer the live
 * system through its emission and main settings. Counts follow from rate, lifetime and elapsed
 * time, and lengths from speed and lifetime, so most expectations can be worked out by hand. A
 * derived fixture splits the V wake's mesh into its two crests and measures them.
 */
#include <algorithm>
#include <ranges>

#include <gmock/gmock.h>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/ribbon_trail.h"
#include "engine/render/effects/v_wake.h"
#include "engine/render/mesh.h"
#include "support/frames.h"

namespace kelvara::engine {
namespace {

using kelvara::testing::frame_seconds;
using kelvara::testing::run_for;

struct particles : ::testing::Test {
  // Needed by the tests that look at particles or meshes, because nothing is produced while the
  // device does not draw.
  particles() { scene.device.draws = true; }

  // Hands over the preset as it is at this moment, so a test has to finish setting it up before
  // the call.
  particle_system& add_system() {
    auto& system = emitter.add<particle_system>(preset);
    scene.settle();
    return system;
  }

  // Moves the object along +z and then steps the world, so that each frame's emission sees the new
  // position. Distance covered is speed times frames times the frame length.
  void drive(scene_object& moved, float speed, int frames) {
    for (; frames > 0; --frames) {
      moved.set_position(moved.position() + vec3{0, 0, speed * frame_seconds});
      scene.step(frame_seconds);
    }
  }

  // Both ends of the lifetime are 2, so particles live exactly 2 s and the expected counts are not
  // blurred by chance.
  particle_preset preset{.texture = "glow", .max_particles = 1000, .lifetime = {2, 2}};
  world scene;
  camera& lens = scene.root().add_child("camera", {0, 2, -12}).add<camera>();
  scene_object& emitter = scene.root().add_child("emitter");
};

TEST_F(particles, every_shipped_preset_draws_and_leaves_the_games_luck_alone) {
  const log::capture log;
  // A copy of the world's generator. If any effect drew from the original, the two would give
  // different numbers at the end.
  random_source untouched = scene.random;
  const auto names = assets::list("data/particles", ".json");
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    auto& system = scene.root().add_child(name).add<particle_system>(name);
    // Raises the rate so that even a sparse preset has something to show after a tenth of a
    // second.
    system.emission.rate_over_time += 50;
    system.play();
    run_for(0.1f);
    run_for(system.drawn() == nullptr ? 0.6f : 0);  // weather has to fall into view
    EXPECT_NE(system.drawn(), nullptr) << name;
    system.object().destroy();
  }
  run_for(0.1f);
  // The two that remain are the fixture's camera and emitter.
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
  // Turns the second play into two bursts of 3, so the total is 3 + 2 * 3 = 9. The first three
  // stay at x = 0 and the later six take the emitter's new place and half scale.
  system.emission.burst_count = 2;
  system.play();
  run_for(1);

  ASSERT_EQ(system.particles().size(), 9U);
  EXPECT_EQ(system.particles().front().position.x, 0);
  EXPECT_EQ(system.particles().back().position.x, 5);
  EXPECT_EQ(system.particles().back().size, vec2{0.5f});
  EXPECT_TRUE(system.playing());
  // Brings the total to 2.1 s, just past the 2 s lifetime, after which the system stops without a
  // call to stop().
  run_for(1.1f);
  EXPECT_FALSE(system.playing());
  EXPECT_EQ(system.drawn(), nullptr);
}

TEST_F(particles, a_trail_is_evenly_spaced_at_speed_and_skips_a_teleport) {
  preset.looping = preset.play_on_enable = true;
  auto& system = add_system();
  system.emission.rate_over_distance = 3;
  run_for(0.1f);
  // At 120 m/s these 30 frames cover 60 m, which at 3 per metre makes 180 particles. Each frame
  // moves 2 m, so six have to be spread along that stretch, not dropped in one spot.
  drive(emitter, 120, 30);
  // A jump of 840 m. Filling it at the same spacing would ask for about 2,520 more particles.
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
  // One second at 30 a second, and none has yet reached the age of 2 s.
  EXPECT_NEAR(system.particles().size(), 30, 1);

  emitter.set_active(false);
  EXPECT_EQ(system.drawn(), nullptr);
  emitter.set_active(true);
  run_for(0.5f);
  // Showing the emitter again plays from nothing: half a second at 30 a second gives 15, with none
  // of the earlier 30 left.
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
  // Sprites have four corners, so this allows fewer than 25 of the 400. At 100 m across and 12 m
  // from the eye, each one covers the view.
  EXPECT_LT(system.drawn()->positions.size() / 4, 25U);
}

TEST_F(particles, rain_keeps_up_with_a_racing_camera) {
  auto& rain = emitter.add<particle_system>("rain_light");
  // Only the camera moves; the rain's own emitter stays at the origin. The drops therefore have to
  // be placed around the camera, and with its speed allowed for, or nearly all would be behind it.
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
  // A life of 1 s at 30 m/s leaves 30 m of wake, although the emitter has travelled three times as
  // far.
  EXPECT_NEAR(wake.drawn()->bounds().size().z, 30, 3);

  // Each edge of the foam breaks in and out along it on its own, where a board's would be straight.
  const mesh& strip = *wake.drawn();
  // The emitter moves along z alone, so its x is the centre line of the whole strip.
  const float track = emitter.position().x;
  // Across the strip at each mark: its left edge, the solid middle's two ends, its right edge.
  constexpr std::size_t across = 4;
  std::vector<float> lopsided;  // how much wider one side of the track is, as a share of the whole
  for (std::size_t i = 0; i + across - 1 < strip.positions.size(); i += across) {
    const float left = track - strip.positions[i].x;
    const float right = strip.positions[i + across - 1].x - track;
    // Zero means a symmetric mark. With 1.1 m on the left and 0.9 m on the right it is 0.2 / 2 =
    // 0.1.
    lopsided.push_back(std::abs(left - right) / (left + right));
  }
  EXPECT_GT(std::ranges::max(lopsided), 0.05f) << "the two edges of the foam mirror each other";
  EXPECT_LT(std::ranges::max(lopsided), 0.3f);
}

TEST_F(particles, a_layer_with_a_share_follows_its_parent_and_one_without_keeps_its_own) {
  preset.looping = preset.play_on_enable = true;
  preset.speed = 10;
  particle_preset follower{.texture = "glow", .looping = true, .max_particles = 1000};
  follower.lifetime = {2, 2};
  follower.speed = 5;
  follower.share = 0.5f;
  particle_preset own = follower;
  own.share = 0;
  own.rate = 7;
  own.size = 0.25f;
  preset.layers = {follower, own};
  auto& system = add_system();
  // Layers become children of the emitter in the order in which the preset lists them.
  const auto layer = [this](std::size_t i) {
    return emitter.children()[i]->get<particle_system>();
  };
  // These changes are made on the live parent. The follower with share 0.5 should then emit 20 a
  // second, take the size of 3 and move at half the parent's 16; the layer with share 0 keeps its
  // 7 a second, 0.25 and 5.
  system.emission.rate_over_time = 40;
  system.main.set_size(3);
  system.main.speed = 16;
  run_for(1);

  EXPECT_NEAR(system.particles().size(), 40, 2);
  EXPECT_NEAR(layer(0)->particles().size(), 20, 2);
  EXPECT_EQ(layer(0)->main.size, vec2{3});
  EXPECT_EQ(layer(0)->main.speed, 8);
  EXPECT_NEAR(layer(1)->particles().size(), 7, 1);
  EXPECT_EQ(layer(1)->main.size, vec2{0.25f});
  EXPECT_EQ(layer(1)->main.speed, 5);

  system.emission.rate_over_time = 0;
  run_for(0.5f);
  // Counted half a second after the parent's rate fell to zero. Particles live 2 s, so the steady
  // number half a second later means that no new ones came.
  const std::size_t left = layer(0)->particles().size();
  run_for(0.5f);
  EXPECT_EQ(layer(0)->particles().size(), left) << "a follower flowed on after its parent stopped";
}

// A lit sprite takes the sun by its normals: flat ones would light a whole cloud alike.
TEST_F(particles, lit_sprites_bulge_towards_the_eye_and_foam_lies_level) {
  preset.burst = 1;
  preset.lit = true;
  auto& puff = add_system();
  puff.play();
  particle_preset foam = preset;
  foam.facing = particle_facing::up;
  auto& patch = scene.root().add_child("foam").add<particle_system>(foam);
  scene.settle();
  patch.play();
  run_for(0.1f);
  ASSERT_NE(puff.drawn(), nullptr);
  ASSERT_NE(patch.drawn(), nullptr);

  const mesh& drawn = *puff.drawn();
  const vec3 centre = drawn.bounds().center();
  const vec3 to_eye = glm::normalize(lens.object().position() - centre);
  for (std::size_t i = 0; i < drawn.positions.size(); ++i) {
    const vec3 outward = glm::normalize(drawn.positions[i] - centre);
    EXPECT_GT(glm::dot(drawn.normals[i], to_eye), 0.2f) << "corner " << i;
    // Corners lie in the sprite's own plane, so a flat normal would score 0 here while passing the
    // check above. Both together require normals that face the eye and also lean outwards.
    EXPECT_GT(glm::dot(drawn.normals[i], outward), 0.5f) << "corner " << i;
  }
  for (const vec3& normal : patch.drawn()->normals) {
    // Sprites that face up lie on the water, so they are lit as level ground, without the bulge.
    EXPECT_EQ(normal, axis_up);
  }
}

struct wake_lines : particles {
  /// The middle of each crest's strip at each mark, with its alpha, from the stern back.
  struct crest_point {
    vec3 place;
    float alpha;
    float width;
  };
  // Reads one crest out of the shared mesh, which holds two equal halves with two vertices per
  // mark. Each pair gives the middle, the alpha and the width of the strip there.
  static std::vector<crest_point> crest(const mesh& drawn, bool right) {
    // The right crest's strip comes first, each from its oldest mark to the stern.
    const std::size_t half = drawn.positions.size() / 2;
    const std::size_t first = right ? 0 : half;
    std::vector<crest_point> points;
    for (std::size_t i = first; i < first + half; i += 2) {
      points.push_back({(drawn.positions[i] + drawn.positions[i + 1]) / 2.f, drawn.colors[i].a,
                        glm::distance(drawn.positions[i], drawn.positions[i + 1])});
    }
    // Turns the order round so that front() is at the stern and back() at the oldest mark, as the
    // checks below assume.
    std::ranges::reverse(points);
    return points;
  }
  /// The mean alpha of the points from `begin` to `end`, as shares of the way along the crest.
  static float mean_alpha(const std::vector<crest_point>& points, float begin, float end) {
    // Turns a share into an iterator, with 1 giving end(). Of 40 points, 0.1 to 0.3 covers indices
    // 4 to 11. The stretch must hold at least one point, since its length is the divisor below.
    const auto at = [&](float share) {
      return points.begin() +
             static_cast<std::ptrdiff_t>(share * static_cast<float>(points.size()));
    };
    float total = 0;
    for (auto point = at(begin); point != at(end); ++point) {
      total += point->alpha;
    }
    return total / static_cast<float>(at(end) - at(begin));
  }
};

TEST_F(wake_lines, the_two_crests_spread_at_their_angle_and_fade_with_age_and_distance) {
  for (const float angle : {9.0f, 19.5f}) {
    SCOPED_TRACE(angle);
    scene_object& hull = scene.root().add_child("hull");
    auto& wake = hull.add<v_wake>();
    wake.half_angle = angle;
    wake.lifetime = 3;
    // Far beyond the 90 m that 3 s at 30 m/s can lay, so here it is age that ends the crests.
    wake.reach = 1000;
    scene.settle();
    drive(hull, 30, 240);
    ASSERT_NE(wake.drawn(), nullptr);

    const float stern = hull.position().z;
    for (const bool right : {true, false}) {
      const auto points = crest(*wake.drawn(), right);
      ASSERT_GT(points.size(), 20U);
      EXPECT_NEAR(points.front().place.z, stern, 0.5f);
      EXPECT_NEAR(std::abs(points.front().place.x), wake.beam / 2, 0.05f);
      for (const crest_point& point : points) {
        if (point.alpha <= 0) {
          continue;  // past its lifetime, where it stops spreading
        }
        const float astern = stern - point.place.z;
        // Crests start half a beam from the centre line and move out by the tangent of the angle.
        // At 19.5 degrees, 10 m astern adds about 3.5 m.
        ASSERT_NEAR(std::abs(point.place.x), wake.beam / 2 + astern * std::tan(glm::radians(angle)),
                    0.3f)
            << astern << " m astern";
        ASSERT_LT(std::abs(point.place.y - wake.height), 1e-4f);
      }
      EXPECT_LT(points.front().alpha, 0.05f) << "a crest starts at a hard line across the water";
      // The alpha rises from nearly nothing at the stern to over half within eight points, and the
      // checks after this one follow its fall towards the old end.
      EXPECT_GT(std::ranges::max(points | std::views::take(8), {}, &crest_point::alpha).alpha,
                0.5f);
      EXPECT_LT(points.back().alpha, 0.05f) << "the far end of a crest does not fade out";
      EXPECT_GT(mean_alpha(points, 0.1f, 0.3f), mean_alpha(points, 0.5f, 0.7f) + 0.1f);
      EXPECT_GT(mean_alpha(points, 0.5f, 0.7f), mean_alpha(points, 0.8f, 1.0f));
      EXPECT_GT(points[1].place.x * (right ? 1 : -1), 0) << "the crests lie on the wrong sides";

      // Broken water: the width wanders along the crest, within bounds, and differently on each
      // side, where a board would keep to a straight edge.
      float least = 10;
      float most = 0;
      for (const crest_point& point : points) {
        // Age follows from distance at the steady 30 m/s: a point 45 m astern is 1.5 s old.
        // Dividing by the even width for that age leaves just the wandering, so marks of different
        // ages can be compared.
        const float age = (stern - point.place.z) / 30;
        const float even = wake.width + wake.widening * std::min(age, wake.lifetime);
        least = std::min(least, point.width / even);
        most = std::max(most, point.width / even);
      }
      EXPECT_GT(most - least, 0.4f) << "the crest keeps one width, a straight edge";
      EXPECT_GT(least, 0.3f);
      EXPECT_LT(most, 1.7f);
    }
    const auto right_side = crest(*wake.drawn(), true);
    const auto left_side = crest(*wake.drawn(), false);
    EXPECT_FALSE(
        std::ranges::equal(right_side, left_side, {}, &crest_point::width, &crest_point::width))
        << "the two crests are mirror images";
    hull.destroy();
    scene.settle();
  }
}

TEST_F(wake_lines, a_wake_ends_at_its_reach_fades_out_once_it_stops_and_is_gone_when_hidden) {
  auto& wake = emitter.add<v_wake>();
  wake.lifetime = 1;
  wake.reach = 20;
  scene.settle();
  drive(emitter, 30, 60);
  ASSERT_NE(wake.drawn(), nullptr);
  // The emitter has covered 30 m within the 1 s lifetime, so it is the reach of 20 m that cuts the
  // wake here.
  EXPECT_LT(wake.drawn()->bounds().size().z, 23);
  wake.emitting = false;
  // Takes slightly longer than the lifetime, so the last mark laid before emission stopped has
  // expired.
  drive(emitter, 30, 70);
  EXPECT_EQ(wake.drawn(), nullptr) << "a crest outlived the wake";

  wake.emitting = true;
  drive(emitter, 30, 60);
  ASSERT_NE(wake.drawn(), nullptr);
  emitter.set_active(false);
  // No frame runs in between: hiding has to drop the mesh at once.
  EXPECT_EQ(wake.drawn(), nullptr);
  emitter.set_active(true);
  drive(emitter, 30, 30);
  emitter.set_position(emitter.position() + vec3{0, 0, 5000});
  drive(emitter, 30, 3);
  ASSERT_NE(wake.drawn(), nullptr);
  // Three frames at 30 m/s lay 1.5 m. The bound also fails if the wake from before the jump is
  // still drawn.
  EXPECT_LT(wake.drawn()->bounds().size().z, 5) << "a crest was laid across the jump";
}

TEST_F(particles, nothing_is_made_when_nothing_is_drawn) {
  scene.device.draws = false;
  auto& fire = emitter.add<particle_system>("fire");
  run_for(1);
  // The system still counts as playing, so code that waits on it behaves the same without a
  // display.
  EXPECT_TRUE(fire.playing());
  EXPECT_TRUE(fire.particles().empty());
  EXPECT_EQ(fire.drawn(), nullptr);
}

}  // namespace
}  // namespace kelvara::engine
