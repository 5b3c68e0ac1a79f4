// The looks of the places, and the hours and weathers drawn for them.
#include "engine/core/data_node.h"
#include "engine/render/camera.h"
#include "engine/render/effects/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/sky/sky.h"
#include "framework/camera/zu_camera.h"
#include "framework/layers.h"
#include "framework/zu.h"
#include "simulation/weather/zu_weather.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

// Both accessors look their object up at each call, and rely on the game that the base's
// constructor has already started.
struct weather_test : testing::running_game {
  static zu_weather& weather() { return *zu::core->weather; }
  static engine::render_settings& picture() { return engine::the<engine::render_settings>(); }
};

// Goes from a place that overrides part of the sky's look to one that replaces it, then back
// outdoors, so the later visits also show that earlier overrides are undone.
TEST_F(weather_test, each_part_of_a_look_that_a_place_gives_takes_over_from_the_sky) {
  // Out of doors with a sun of its own and a flat ambient light; a room that is all its own.
  weather().read_profiles(engine::data_node::parse(R"({
    "dusk_lake": {"hour": 19, "fog_density": 0.001, "ambient": "#203040",
                  "sun": {"color": "#FF8040", "intensity": 2, "rotation": [10, 90, 0],
                          "lens_flare": true}},
    "booth": {"hour": 12, "sky": false, "reflections": "studio", "fog_color": "#102030",
              "sun": {"color": "#FFFFFF", "intensity": 1, "rotation": [45, 0, 0]}}
  })",
                                                   "weather.json"));
  engine::sky& sky = *weather().sky;

  weather().set_weather("dusk_lake");
  player.step();
  EXPECT_TRUE(sky.object().active_in_hierarchy());
  EXPECT_TRUE(sky.dome().active_self());
  // The place's sun stands in for the sky's own, so just one of the two lights the scene.
  EXPECT_FALSE(sky.sun().object().active_self());
  EXPECT_TRUE(weather().sun_override_light->object().active_self());
  EXPECT_EQ(weather().sun_override_light->color, color::hex(0xFF8040));
  EXPECT_TRUE(weather().sun_override_flare->object().active_in_hierarchy());
  EXPECT_FALSE(sky.drives_ambient);
  EXPECT_TRUE(sky.drives_fog) << "the sky keeps the fog it was not asked to give up";
  EXPECT_FLOAT_EQ(picture().fog.density, 0.001f);
  EXPECT_FLOAT_EQ(sky.hour, 19);

  weather().set_weather("booth");
  player.step();
  EXPECT_FALSE(sky.object().active_in_hierarchy());
  // `active_self` tells that the flare itself is switched off, not merely hidden by a parent.
  EXPECT_FALSE(weather().sun_override_flare->object().active_self()) << "its sun has no glare";
  EXPECT_FALSE(sky.drives_fog);
  EXPECT_EQ(picture().fog.color, color::hex(0x102030));
  // With the sky off, the camera's background takes the fog colour.
  EXPECT_EQ(zu::core->camera->root->background, color::hex(0x102030));
  // The booth gives no density, so the lake's 0.001 must not linger.
  EXPECT_FLOAT_EQ(picture().fog.density, 0);

  // Back outdoors, the sky gives everything again.
  weather().set_weather("outdoors");
  player.step();
  EXPECT_TRUE(sky.object().active_in_hierarchy());
  EXPECT_TRUE(sky.dome().active_self());
  EXPECT_TRUE(sky.sun().object().active_self());
  EXPECT_FALSE(weather().sun_override_light->object().active_self());
  EXPECT_TRUE(sky.drives_ambient && sky.drives_fog);
}

TEST_F(weather_test, an_hour_and_weather_drawn_for_a_place_stay_in_its_profile) {
  // Repeated because a single draw could happen to match what the profile already held.
  for (int visit = 0; visit < 3; ++visit) {
    weather().set_weather("outdoors");
    // Taken after `set_weather`, so both references read this visit's draw: what is shown, and
    // what the profile keeps.
    const tod_weather_settings& shown = weather().current_weather.weather_settings;
    const tod_weather_settings& kept = weather().profile("outdoors")->weather_settings;
    EXPECT_FLOAT_EQ(kept.static_time, shown.static_time);
    // Ties the record to the sky itself; two matching records could otherwise both differ from
    // what is on show.
    EXPECT_FLOAT_EQ(kept.static_time, weather().sky->hour);
    EXPECT_EQ(kept.cloud_type, shown.cloud_type);
    EXPECT_EQ(kept.atomsphere_type, shown.atomsphere_type);
    EXPECT_EQ(kept.rain_type, shown.rain_type);
    EXPECT_FLOAT_EQ(kept.headwind_speed, shown.headwind_speed);
    EXPECT_FLOAT_EQ(kept.temperature, shown.temperature);
    EXPECT_TRUE(kept.randomize_weather) << "the next visit draws again";
  }
}

TEST_F(weather_test, a_set_hour_holds_after_a_place_that_keeps_the_device_clock) {
  engine::sky& sky = *weather().sky;
  // A strip that follows the player's own clock, and then the hour that a two-player room set.
  sky.use_device_time = true;
  // Differs from the room's 10, so an hour left over would show in the last check.
  sky.hour = 23;
  tod_weather_settings room;
  room.use_static_time = true;
  // Both flags are set, and the static hour has to win: loading clears the sky's own clock flag.
  room.use_device_time = true;
  room.static_time = 10;
  weather().load_weather(room);
  EXPECT_FALSE(sky.use_device_time);
  // However the sky is started again, by a scene that shows it anew, it keeps the hour.
  sky.on_start();
  EXPECT_FLOAT_EQ(sky.hour, 10);
}

TEST_F(weather_test, the_draw_distance_culls_the_landscape_layer_alone) {
  engine::camera& main = *engine::camera::main();
  // `auto` makes a copy here; a reference would follow the update and compare the new distances
  // with themselves.
  const auto before = main.layer_cull_distances;
  weather().update_draw_distance(900);
  for (int layer = 0; layer < static_cast<int>(before.size()); ++layer) {
    // Each layer is checked: terrain must read 900 and the others their earlier distance, so a
    // change that spills over fails.
    EXPECT_FLOAT_EQ(main.layer_cull_distances.at(layer),
                    layer == layers::terrain ? 900.0f : before.at(layer));
  }
}

}  // namespace
}  // namespace kelvara
