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
  static RaceManager& race() { return *RaceManager::instance; }

  /// Where a point of the world lands in the window, in the interface's pixels; false behind the
  /// camera or outside the window.
  static bool on_screen(vec3 point, vec2& pixel) {
    const vec3 seen = zu::core->camera->root->world_to_screen(point);
    pixel = {seen.x, seen.y};
    const vec2 window = zu::screen;
    return seen.z > 0 && pixel.x >= 0 && pixel.y >= 0 && pixel.x <= window.x && pixel.y <= window.y;
  }

  playtest::driver pilot{player};
};

TEST_F(race_framing, at_speed_the_chase_camera_shows_the_stern_and_the_wake_clear_of_the_gauges) {
  GameManager::instance->current_boat->load_profile(DataManager::instance->starting_boat->clone());
  race().toggle_quick_race();
  pilot.take_the_helm();
  race().boat_player->timekeep_drag->explode_engine = false;
  pilot.stage();
  pilot.launch();
  int frames = 0;
  pilot.run([&frames] { return ++frames > 300; });

  const ui::box gauges =
      ui_hud::instance->controls_boat->anim_center->object().get<ui::element>()->screen_bounds();
  const vec3 stern = race().splash_player->object().position();
  const vec3 astern = -race().boat_player->object().forward();
  vec2 pixel;
  ASSERT_TRUE(on_screen(stern, pixel)) << "the stern is out of view";
  // The wake, from the transom to where it passes out of the picture.
  for (float metres = 0; metres <= 12; metres += 0.5f) {
    if (on_screen(stern + astern * metres, pixel)) {
      EXPECT_FALSE(gauges.contains(pixel))
          << metres << " m astern lies under the gauges at " << pixel.x << ", " << pixel.y;
    }
  }
}

TEST_F(race_framing, the_fly_over_card_never_covers_the_players_boat) {
  GameManager::instance->current_boat->load_profile(DataManager::instance->starting_boat->clone());
  race().toggle_quick_race();
  player.until([] { return ui_hud::instance->level_intro->card->object().active_in_hierarchy(); },
               "the fly-over");
  int looks = 0;
  while (GameManager::instance->game_state == game_state::race) {
    const ui::box card = ui_hud::instance->level_intro->card->screen_bounds();
    const scene_object& hull = race().boat_player->object();
    // The bow, the stern and both sides of the hull, as well as its middle.
    for (const vec3& reach :
         {vec3{0}, vec3{0, 0, 3}, vec3{0, 0, -3}, vec3{1.2f, 0, 0}, vec3{-1.2f, 0, 0}}) {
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
