#include <filesystem>
#include <set>

#include <unistd.h>

#include "boat_model/boat_profile.h"
#include "boat_model/machine/hull.h"
#include "engine/anim/animator.h"
#include "engine/core/text.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rig/camera_rig.h"
#include "engine/render/texture_files.h"
#include "engine/ui/element.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "picture/picture.h"
#include "playtest/driver/driver.h"
#include "playtest/player/player.h"
#include "racing/race/race_manager.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/data_manager.h"
#include "scenes/game.h"
#include "simulation/boat/boat.h"
#include "simulation/boat/splash_emitter.h"
#include "simulation/cockpit/cockpit_control.h"
#include "simulation/cockpit/controls_boat.h"

namespace kelvara {
namespace {

/// Where the rooster tail is at its tallest and the wake at its narrowest.
constexpr float top_speed_mph = 125;
/// Frames for a camera to settle after the camera key, its blend from the last one done.
constexpr int frames_to_settle = 40;
constexpr int halfway_mph = 70;
/// Of the rooster tail's column, the least share the chase camera keeps in the picture. Standing
/// at the far end of its reach the camera sees the column rise from the transom, a sixth of it or
/// so; the rest has fallen astern of the camera. A tail that rises behind the camera shows none.
constexpr float least_tail_in_view = 0.1f;
/// How many times as high over the transom as it reaches aside the rooster tail stands in the
/// chase camera, at the least.
constexpr float plume_rise_per_reach = 3;

/// The whole game drawn at a window's size, a new save with the first boat bought, raced at top
/// speed in that boat fully built. Set KELVARA_PICTURES to a folder to keep the pictures.
struct race_at_speed_test : ::testing::TestWithParam<engine::ivec2> {
  race_at_speed_test() {
    std::filesystem::remove_all(save_dir);
    scene.device.screen_size = GetParam();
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

/// Where a point of the world lands in the window; z is its depth, negative behind the camera.
vec3 on_screen(vec3 point) {
  return engine::camera::main()->world_to_screen(point);
}

/// The box on the screen round what shows of the boat and whatever it carries over the water: its
/// corners, projected.
ui::box screen_box(const scene_object& boat, float water) {
  engine::bounds hull = engine::visible_bounds(boat);
  hull.min.y = std::max(hull.min.y, water);  // what lies under the lake is not seen
  ui::box box{vec2{std::numeric_limits<float>::max()}, vec2{std::numeric_limits<float>::lowest()}};
  for (int corner = 0; corner < 8; ++corner) {
    const vec3 point{(corner & 1) != 0 ? hull.max.x : hull.min.x,
                     (corner & 2) != 0 ? hull.max.y : hull.min.y,
                     (corner & 4) != 0 ? hull.max.z : hull.min.z};
    const vec3 seen = on_screen(point);
    if (seen.z <= 0) {
      return {vec2{0}, zu::screen};  // a boat reaching past the camera is all over the picture
    }
    box.min = glm::min(box.min, vec2{seen});
    box.max = glm::max(box.max, vec2{seen});
  }
  return box;
}

/// The on-screen controls and gauges of the race, by name, where they lie on the screen.
std::vector<std::pair<std::string, ui::box>> race_controls() {
  controls_boat& cockpit = *ui_hud::instance->controls_boat;
  std::vector<std::pair<std::string, ui::box>> shown;
  for (const auto& [name, control] : {std::pair{"pedal", cockpit.pedal},
                                      {"horn", cockpit.horn},
                                      {"chute", cockpit.parachute},
                                      {"steering", cockpit.wheel},
                                      {"shifter", cockpit.shifter}}) {
    if (control->place->object().active_in_hierarchy()) {
      shown.emplace_back(name, control->place->screen_bounds());
    }
  }
  shown.emplace_back("gauges", cockpit.anim_center->object().get<ui::element>()->screen_bounds());
  return shown;
}

/// The share of the rooster tail's column, its particles more than 3 m over the water, that lies
/// in the picture.
float tail_in_view(const splash_emitter& wake) {
  constexpr float column_height = 3;
  int column = 0;
  int seen = 0;
  for (const auto* spray :
       wake.ps_spray_back->object().all_in_children<engine::particle_system>()) {
    for (const engine::particle& drop : spray->particles()) {
      if (drop.position.y < column_height) {
        continue;
      }
      ++column;
      const vec3 at = on_screen(drop.position);
      seen +=
          at.z > 0 && at.x > 0 && at.x < zu::screen.x && at.y > 0 && at.y < zu::screen.y ? 1 : 0;
    }
  }
  return column == 0 ? 0 : static_cast<float>(seen) / static_cast<float>(column);
}

/// Whether a pixel is white water: fairly bright and all but colourless, as spray and foam are in
/// sun or under cloud, where the lake is blue and a hull is painted.
bool is_white_water(vec3 pixel) {
  const float lightest = std::max({pixel.r, pixel.g, pixel.b});
  const float darkest = std::min({pixel.r, pixel.g, pixel.b});
  return lightest > 120 && lightest - darkest < 30;
}

/// The share of a band along the hull's waterline that is white water, on the side the camera
/// sees: from the hull's widest beam out to 0.4 m, over the middle of its length, where it runs
/// close to full width. A hull sitting on a lake with no foam round it looks pasted on.
float waterline_foam_share(const engine::picture& shot, const boat& hull, float water) {
  const scene_object& shell = hull.hull->object();
  const engine::bounds outline =
      engine::visible_bounds(shell).transformed(glm::inverse(shell.world_matrix()));
  const vec3 eye = engine::camera::main()->object().position();
  int white = 0;
  int counted = 0;
  for (float along = 0.2f; along <= 0.66f; along += 0.02f) {
    for (const float side : {-1.0f, 1.0f}) {
      const float z = outline.min.z + along * outline.size().z;
      const float x = outline.center().x + side * outline.size().x / 2;
      const vec3 edge = shell.transform_point({x, 0, z}) * vec3{1, 0, 1} + vec3{0, water, 0};
      const vec3 out = glm::normalize(shell.right() * side * vec3{1, 0, 1});
      if (glm::dot(out, eye - edge) <= 0) {
        continue;  // the far side lies behind the hull
      }
      for (float reach = 0.05f; reach < 0.4f; reach += 0.1f) {
        const vec3 at = on_screen(edge + out * reach);
        if (at.z > 0 && at.x >= 0 && at.y >= 0 && at.x < zu::screen.x && at.y < zu::screen.y) {
          white += is_white_water(shot.at(glm::ivec2{vec2{at}})) ? 1 : 0;
          ++counted;
        }
      }
    }
  }
  return counted == 0 ? 0 : static_cast<float>(white) / static_cast<float>(counted);
}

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

/// How the rooster tail stands in the picture: how far its particles rise over the transom, and
/// how far they lie to either side of it, each the median, in pixels. Only particles at least
/// half as far from the camera as the boat count: those falling past the lens fill the picture
/// whatever shape the tail has.
struct tail_shape {
  float rise = 0;
  float aside = 0;
};

tail_shape tail_on_screen(const splash_emitter& wake, const boat& own) {
  const vec3 eye = engine::camera::main()->object().position();
  const float boat_distance = glm::distance(eye, own.object().position());
  const vec3 transom = on_screen(wake.object().position());
  std::vector<float> up;
  std::vector<float> aside;
  for (const auto* spray :
       wake.ps_spray_back->object().all_in_children<engine::particle_system>()) {
    for (const engine::particle& drop : spray->particles()) {
      const vec3 at = on_screen(drop.position);
      if (at.z > 0 && glm::distance(eye, drop.position) > boat_distance / 2) {
        up.push_back(at.y - transom.y);
        aside.push_back(std::abs(at.x - transom.x));
      }
    }
  }
  if (up.size() < 10) {
    return {};
  }
  const auto median = [](std::vector<float>& values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
  };
  return {.rise = median(up), .aside = median(aside)};
}

// Flat out in the fully built boat, every race camera keeps the boat in the picture, and the spray
// and foam it throws leave much of the lake to be seen: the chase camera, which looks down the
// foam strip, sees about 37 % of the lake's half of the screen white, the others under 15 %; a
// spray that kept no clear view to the boat would whiten about two thirds.
TEST_P(race_at_speed_test, every_race_camera_at_top_speed_shows_the_boat_past_its_spray) {
  GameManager::instance->current_boat->load_profile(
      DataManager::instance->dealership_list.front().profiles.back()->clone());
  RaceManager::instance->toggle_practice();
  playtest::driver pilot{hands};
  pilot.use_nitrous = true;
  pilot.take_the_helm();
  RaceManager::instance->boat_player->timekeep_drag->explode_engine = false;
  const boat& own = *RaceManager::instance->boat_player;
  const splash_emitter& wake = *RaceManager::instance->splash_player;
  // At the rope, the orbit frames the boat at rest clear of the controls too.
  while (zu::core->camera->current_profile->type != camera_type::orbit) {
    hands.key(engine::key::v);
  }
  {
    int frames = 0;
    pilot.run([&frames] { return ++frames > frames_to_settle; });
  }
  shoot(fmt::format("{}x{}_orbit_at_rest", GetParam().x, GetParam().y));
  {
    const ui::box hull = screen_box(own.object(), wake.position);
    for (const auto& [name, control] : race_controls()) {
      EXPECT_TRUE(hull.overlap(control).empty())
          << "at rest the " << name << " covers the boat, seen from " << hull.min.x << ", "
          << hull.min.y << " to " << hull.max.x << ", " << hull.max.y;
    }
  }
  hands.key(engine::key::v);
  pilot.stage();
  pilot.launch();
  // Halfway to the top the chase camera already stands back far enough to see the tail rise.
  pilot.run([&own] { return own.get_speed() >= halfway_mph; });
  shoot(fmt::format("{}x{}_chase_at_{}mph", GetParam().x, GetParam().y, halfway_mph));
  EXPECT_GT(tail_in_view(wake), least_tail_in_view) << "at " << own.get_speed() << " mph";
  pilot.run([&own] { return own.get_speed() >= top_speed_mph; });
  ASSERT_GE(own.get_speed(), top_speed_mph) << "the run ended before top speed";

  std::vector<std::string> seen;
  for (int view = 0; view < 6; ++view) {
    if (view > 0) {
      hands.key(engine::key::v);
    }
    int frames = 0;
    pilot.run([&frames] { return ++frames > frames_to_settle; });
    const std::string camera = live_camera();
    seen.push_back(camera);
    SCOPED_TRACE(camera);
    const engine::picture shot =
        shoot(fmt::format("{}x{}_{}_{}", GetParam().x, GetParam().y, view, camera));
    if (camera == "vcam_first") {
      continue;  // from the seat, the boat is all round the eye
    }
    const vec3 deck = engine::camera::main()->world_to_screen(own.object().position());
    EXPECT_GT(deck.z, 0) << "the boat is behind the camera";
    EXPECT_TRUE(deck.x > 0 && deck.x < zu::screen.x && deck.y > 0 && deck.y < zu::screen.y)
        << "the boat is off the picture at " << deck.x << ", " << deck.y;
    EXPECT_LT(white_water(shot), 0.5f) << "the spray covers the screen";

    const camera_type type = zu::core->camera->current_profile->type;
    if (type == camera_type::follow) {
      EXPECT_GT(tail_in_view(wake), least_tail_in_view)
          << "the rooster tail stands out of the chase camera's view";
      // A plume over the transom, not a burst to the sides: the tail stands higher over the
      // transom than the boat is tall, and three times as high as it reaches aside. A tail thrown
      // back at the lens stands about as high as the boat, two and a half times its reach.
      const tail_shape tail = tail_on_screen(wake, own);
      const ui::box hull = screen_box(own.object(), wake.position);
      EXPECT_GT(tail.rise, hull.max.y - hull.min.y) << "the rooster tail is lower than the boat";
      EXPECT_GT(tail.rise, plume_rise_per_reach * tail.aside)
          << "the rooster tail bursts sideways, reaching " << tail.aside << " pixels aside for "
          << tail.rise << " up";
    }
    // The nose camera rides on the deck and the dynamic one waits by the course for the boat to
    // pass, so neither frames the whole boat; the others do, clear of every control.
    if (type == camera_type::follow || type == camera_type::rival || type == camera_type::orbit) {
      const ui::box hull = screen_box(own.object(), wake.position);
      for (const auto& [name, control] : race_controls()) {
        EXPECT_TRUE(hull.overlap(control).empty())
            << "the " << name << " covers the boat, seen from " << hull.min.x << ", " << hull.min.y
            << " to " << hull.max.x << ", " << hull.max.y;
      }
    }
  }
  // The chase, the nose and the orbit cameras share the player's rig.
  EXPECT_GE(std::set<std::string>(seen.begin(), seen.end()).size(), 4U)
      << "the camera key did not go round the cameras";
}

// Sitting at the rope, the hull is ringed by a broken line of foam where it meets the lake, seen
// from the orbit camera: about a quarter of a band along its side is white water, where a hull
// with no foam round it shows a twentieth.
TEST_P(race_at_speed_test, a_hull_at_the_rope_sits_in_a_line_of_foam) {
  constexpr float least_foam = 0.15f;
  // The fully built boat, whose red and black paint no white water can be taken for.
  GameManager::instance->current_boat->load_profile(
      DataManager::instance->dealership_list.front().profiles.back()->clone());
  RaceManager::instance->toggle_practice();
  playtest::driver pilot{hands};
  pilot.take_the_helm();
  const splash_emitter& wake = *RaceManager::instance->splash_player;
  while (zu::core->camera->current_profile->type != camera_type::orbit) {
    hands.key(engine::key::v);
  }
  int frames = 0;
  pilot.run([&frames] { return ++frames > frames_to_settle; });
  const engine::picture shot = shoot(fmt::format("{}x{}_waterline", GetParam().x, GetParam().y));
  EXPECT_GT(waterline_foam_share(shot, *RaceManager::instance->boat_player, wake.position),
            least_foam);
}

INSTANTIATE_TEST_SUITE_P(windows, race_at_speed_test,
                         ::testing::Values(engine::ivec2{1280, 720}, engine::ivec2{2560, 1080},
                                           engine::ivec2{1024, 768}),
                         [](const auto& size) {
                           return fmt::format("{}x{}", size.param.x, size.param.y);
                         });

}  // namespace
}  // namespace kelvara
