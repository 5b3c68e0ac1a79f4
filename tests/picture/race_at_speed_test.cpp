#include <filesystem>
#include <set>

#include <unistd.h>

#include "boat_model/boat_profile.h"
#include "engine/core/text.h"
#include "engine/render/rig/camera_rig.h"
#include "engine/render/texture_files.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/zu.h"
#include "picture/picture.h"
#include "playtest/driver/driver.h"
#include "playtest/player/player.h"
#include "racing/race/race_manager.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/data_manager.h"
#include "scenes/game.h"
#include "simulation/boat/boat.h"

namespace kelvara {
namespace {

/// Where the rooster tail is at its tallest and the wake at its narrowest.
constexpr float top_speed_mph = 125;
/// Frames for a camera to settle after the camera key.
constexpr int frames_to_settle = 20;

/// The whole game drawn at 1280x720, a new save with the first boat bought, raced at top speed in
/// that boat fully built. Set KELVARA_PICTURES to a folder to keep the pictures.
struct race_at_speed_test : ::testing::Test {
  race_at_speed_test() {
    std::filesystem::remove_all(save_dir);
    scene.device.screen_size = {1280, 720};
    scene.calendar.set(engine::date_time({.year = 2025, .month = 7, .day = 16, .hour = 12}));
    build_game(scene, {.save_dir = save_dir});
    for (const char* control : {"play", "ok", "dealership", "river_racer", "buy_cash", "to_garage",
                                "race", "NO", "ok", "home"}) {
      hands.tap(control);
    }
    hands.until("QUICK RACE");
  }
  ~race_at_speed_test() override {
    std::filesystem::remove_all(save_dir);
    EXPECT_EQ(logged.errors, std::vector<std::string>{});
  }

  /// Which rig gives the picture.
  static std::string live_camera() {
    const engine::virtual_camera* live = zu::core->camera->brain->live_camera();
    const scene_object* holder = live != nullptr ? live->object().parent() : nullptr;
    return holder != nullptr ? holder->name() : "none";
  }

  engine::picture shoot(const std::string& name) {
    engine::picture shot{screen.capture()};
    if (const char* folder = std::getenv("KELVARA_PICTURES")) {
      EXPECT_TRUE(engine::save_png(shot.image, fmt::format("{}/race_{}.png", folder, name)));
    }
    return shot;
  }

  engine::log::capture logged;
  std::string save_dir = fmt::format("{}kelvara-race-{}", ::testing::TempDir(), ::getpid());
  engine::world scene;
  engine::renderer screen;
  playtest::player hands;
};

/// The share of the picture's lower half, where the lake lies, that is white water: fairly bright
/// and all but colourless, as spray is in sun or under cloud, where the lake is blue. The sky is
/// left out, for an overcast one would count.
float white_water(const engine::picture& shot) {
  int white = 0;
  int counted = 0;
  for (int y = 0; y < shot.image.height / 2; y += 4) {
    for (int x = 0; x < shot.image.width; x += 4) {
      const vec3 pixel = shot.at({x, y});
      const float lightest = std::max({pixel.r, pixel.g, pixel.b});
      const float darkest = std::min({pixel.r, pixel.g, pixel.b});
      white += lightest > 120 && lightest - darkest < 30 ? 1 : 0;
      ++counted;
    }
  }
  return static_cast<float>(white) / static_cast<float>(counted);
}

// Flat out in the fully built boat, every race camera keeps the boat in the picture, and the spray
// and foam it throws leave much of the lake to be seen: the chase camera, which looks down the
// foam strip, sees about 37 % of the lake's half of the screen white, the others under 15 %; a
// spray that kept no clear view to the boat would whiten about two thirds.
TEST_F(race_at_speed_test, every_race_camera_at_top_speed_shows_the_boat_past_its_spray) {
  GameManager::instance->current_boat->load_profile(
      DataManager::instance->dealership_list.front().profiles.back()->clone());
  RaceManager::instance->toggle_practice();
  playtest::driver pilot{hands};
  pilot.use_nitrous = true;
  pilot.take_the_helm();
  RaceManager::instance->boat_player->timekeep_drag->explode_engine = false;
  pilot.stage();
  pilot.launch();
  const boat& own = *RaceManager::instance->boat_player;
  pilot.run([&own] { return own.get_speed() >= top_speed_mph; });
  ASSERT_GE(own.get_speed(), top_speed_mph) << "the run ended before top speed";

  std::vector<std::string> seen;
  for (int view = 0; view < 6; ++view) {
    int frames = 0;
    pilot.run([&frames] { return ++frames > frames_to_settle; });
    const std::string camera = live_camera();
    seen.push_back(camera);
    SCOPED_TRACE(camera);
    const engine::picture shot = shoot(fmt::format("{}_{}", view, camera));
    hands.key(engine::key::v);
    if (camera == "vcam_first") {
      continue;  // from the seat, the boat is all round the eye
    }
    const vec3 deck = engine::camera::main()->world_to_screen(own.object().position());
    EXPECT_GT(deck.z, 0) << "the boat is behind the camera";
    EXPECT_TRUE(deck.x > 0 && deck.x < 1280 && deck.y > 0 && deck.y < 720)
        << "the boat is off the picture at " << deck.x << ", " << deck.y;
    EXPECT_LT(white_water(shot), 0.5f) << "the spray covers the screen";
  }
  // The chase, the nose and the orbit cameras share the player's rig.
  EXPECT_GE(std::set<std::string>(seen.begin(), seen.end()).size(), 4U)
      << "the camera key did not go round the cameras";
}

}  // namespace
}  // namespace kelvara
