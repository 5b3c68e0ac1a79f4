/*
 * Plays quick races in the running game and checks that the interface stays clear of the boat and
 * its wake, and that its texts are not cut short. World points are projected through the camera
 * into window pixels and tested against the screen bounds of interface elements, so both sides of
 * a comparison share one coordinate system. The tests load the starting boat into the current boat
 * before they start the race. From there they either steer with the pilot, which acts through the
 * fixture's own player, or just let time pass.
 */
#include <gmock/gmock.h>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/element.h"
#include "engine/ui/widgets/label.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "playtest/driver/driver.h"
#include "racing/race/race_manager.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/data_manager.h"
#include "simulation/boat/boat.h"
#include "simulation/boat/splash_emitter.h"
#include "simulation/cockpit/controls_boat.h"
#include "simulation/cockpit/level_intro.h"
#include "simulation/cockpit/table_weather.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

struct race_framing : testing::running_game {
  race_framing() = default;
  // GoogleTest default-constructs a fixture, so a test can't pass a size here itself; a derived
  // fixture does so from its own default constructor.
  explicit race_framing(engine::ivec2 window) : running_game(window) {}

  static RaceManager& race() { return *RaceManager::instance; }

  /// Where a point of the world lands in the window, in the interface's pixels; false behind the
  /// camera or outside the window.
  static bool on_screen(vec3 point, vec2& pixel) {
    // The z of the result is the depth in front of the camera. It has to be tested as well,
    // because a point behind the camera can still project to an x and y inside the window. The
    // pixel is written even when the answer is false.
    const vec3 seen = zu::core->camera->root->world_to_screen(point);
    pixel = {seen.x, seen.y};
    const vec2 window = zu::screen;
    return seen.z > 0 && pixel.x >= 0 && pixel.y >= 0 && pixel.x <= window.x && pixel.y <= window.y;
  }

  playtest::driver pilot{player};
};

/// The starting boat at speed in the chase camera: its wake, edges and all, from the transom to
/// where it leaves the picture, must lie clear of the gauges.
void expect_the_wake_clear_of_the_gauges(race_framing& test) {
  // The boat gets a clone, so the profile that it races with is a separate object from the data
  // manager's starting boat.
  GameManager::instance->current_boat->load_profile(DataManager::instance->starting_boat->clone());
  race_framing::race().toggle_quick_race();
  test.pilot.take_the_helm();
  race_framing::race().boat_player->timekeep_drag->explode_engine = false;
  test.pilot.stage();
  test.pilot.launch();
  int frames = 0;
  // The callback counts its own calls and first returns true on the 301st, which leaves the boat
  // time to reach speed.
  test.pilot.run([&frames] { return ++frames > 300; });

  // Read after the run, since the gauges' panel is animated and its bounds can differ from one
  // frame to the next.
  const ui::box gauges =
      ui_hud::instance->controls_boat->anim_center->object().get<ui::element>()->screen_bounds();
  const scene_object& hull = race_framing::race().boat_player->object();
  const vec3 stern = race_framing::race().splash_player->object().position();
  const vec3 astern = -hull.forward();
  const vec3 across = hull.right();
  vec2 pixel;
  // If the stern were out of view, the loop below could skip its points and pass without having
  // compared one. A failure here leaves this helper only; the calling test carries on.
  ASSERT_TRUE(race_framing::on_screen(stern, pixel)) << "the stern is out of view";
  // The wake leaves the transom as wide as the hull and spreads as it falls behind.
  constexpr float half_beam = 1.0f;
  constexpr float spread = 0.2f;
  // Samples 25 distances, 0 to 12 m, on the centre line and both edges. At 12 m the edges lie 1 +
  // 0.2 * 12 = 3.4 m to each side. The half-metre step is exact in a float, so the last distance
  // is reached.
  for (float metres = 0; metres <= 12; metres += 0.5f) {
    for (const float side : {-1.0f, 0.0f, 1.0f}) {
      const vec3 point = stern + astern * metres + across * side * (half_beam + spread * metres);
      if (race_framing::on_screen(point, pixel)) {
        EXPECT_FALSE(gauges.contains(pixel))
            << metres << " m astern, side " << side << ", lies under the gauges at " << pixel.x
            << ", " << pixel.y;
      }
    }
  }
}

TEST_F(race_framing, at_speed_the_chase_camera_shows_the_stern_and_the_wake_clear_of_the_gauges) {
  expect_the_wake_clear_of_the_gauges(*this);
}

struct race_framing_at_four_by_three : race_framing {
  race_framing_at_four_by_three() : race_framing({1024, 768}) {}
};

TEST_F(race_framing_at_four_by_three, the_wake_stays_clear_of_the_gauges_in_a_squarer_window) {
  expect_the_wake_clear_of_the_gauges(*this);

  // And the fastest speed on the dial reads whole, unit and all.
  ui::label& speed = *ui_hud::instance->controls_boat->speedometer;
  speed.set_text("188.8");
  world->settle();
  EXPECT_FALSE(speed.shortened());
  // The children include the speed label itself; those without a label are passed over.
  for (const auto& sibling : speed.object().parent()->children()) {
    if (const auto* words = sibling->get<ui::label>()) {
      EXPECT_FALSE(const_cast<ui::label*>(words)->shortened()) << words->text();
    }
  }
}

TEST_F(race_framing, a_jolt_lifts_the_gauges_and_sets_them_back_where_they_stood) {
  GameManager::instance->current_boat->load_profile(DataManager::instance->starting_boat->clone());
  race().toggle_quick_race();
  pilot.take_the_helm();
  engine::animator& jolts = *ui_hud::instance->controls_boat->anim_center;
  ui::element& gauges = *jolts.object().get<ui::element>();
  world->settle();
  const ui::box standing = gauges.screen_bounds();
  jolts.restart("jerk_up");
  // The first look comes 0.05 s into the jolt, while the gauges are still raised; the second, half
  // a second later, expects them back. Screen y runs up, so a larger min.y means higher.
  player.wait(0.05f);
  EXPECT_GT(gauges.screen_bounds().min.y, standing.min.y) << "the jolt lifts them";
  EXPECT_FLOAT_EQ(gauges.screen_bounds().min.x, standing.min.x) << "and only lifts them";
  player.wait(0.5f);
  EXPECT_FLOAT_EQ(gauges.screen_bounds().min.x, standing.min.x);
  EXPECT_NEAR(gauges.screen_bounds().min.y, standing.min.y, 0.01f);
}

TEST_F(race_framing, the_fly_over_card_never_covers_the_players_boat) {
  GameManager::instance->current_boat->load_profile(DataManager::instance->starting_boat->clone());
  race().toggle_quick_race();
  player.until([] { return ui_hud::instance->level_intro->card->object().active_in_hierarchy(); },
               "the fly-over");
  int looks = 0;
  // The card and the hull are read again on each pass, as both may have moved during the quarter
  // second between looks.
  while (GameManager::instance->game_state == game_state::race) {
    const ui::box card = ui_hud::instance->level_intro->card->screen_bounds();
    const scene_object& hull = race().boat_player->object();
    // The bow, the stern and both sides of the hull, as well as its middle.
    for (const vec3& reach :
         {vec3{0}, vec3{0, 0, 3}, vec3{0, 0, -3}, vec3{1.2f, 0, 0}, vec3{-1.2f, 0, 0}}) {
      // The offsets are in the hull's own axes, so they are turned by its rotation before its
      // position is added; the points then follow the boat's heading.
      const vec3 point = hull.position() + hull.rotation() * reach;
      vec2 pixel;
      if (on_screen(point, pixel)) {
        ++looks;
        EXPECT_FALSE(card.contains(pixel))
            << "the boat is under the card at " << pixel.x << ", " << pixel.y;
      }
    }
    player.wait(0.25f);
  }
  // Guards against a loop that ended early or saw no boat. A pass adds at most five looks, so more
  // than 40 takes at least nine passes.
  EXPECT_GT(looks, 40);
}

TEST_F(race_framing, the_fly_over_cards_longest_weather_reads_whole_in_every_window) {
  GameManager::instance->current_boat->load_profile(DataManager::instance->starting_boat->clone());
  race().toggle_quick_race();
  player.until([] { return ui_hud::instance->level_intro->card->object().active_in_hierarchy(); },
               "the fly-over");
  table_weather& weather = *ui_hud::instance->level_intro->table_weather;
  // The widest values the table is given.
  weather.time->set_text("12:59 PM");
  weather.weather_description->set_text("OVERCAST");
  weather.temperature->set_text("104 F");
  weather.wind_direction->set_text("25.0 MPH");
  for (const engine::ivec2& size :
       {engine::ivec2{1280, 720}, engine::ivec2{1024, 768}, engine::ivec2{2560, 1080}}) {
    // The new size needs a frame and a settled layout before the labels can tell whether their
    // text fits.
    world->device.screen_size = size;
    player.step();
    world->settle();
    for (ui::label* value :
         {weather.time, weather.weather_description, weather.temperature, weather.wind_direction}) {
      EXPECT_FALSE(value->shortened()) << value->fitted_text() << " at " << size.x << "x" << size.y;
    }
  }
}

}  // namespace
}  // namespace kelvara
