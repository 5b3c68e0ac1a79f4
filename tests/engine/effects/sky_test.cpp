/*
 * Checks the sky in two stages. The almanac turns an hour and a weather into a look, and is swept
 * over its whole input range for light, shadow direction and existing cloud textures. The sky
 * component then applies looks to the shared render settings as frames run, and is tested for
 * relighting on a change, for leaving alone ambient and fog that it is told not to drive, and for
 * reading the device's clock.
 */
#include "engine/render/sky/sky.h"

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/sky/indoor_light.h"
#include "support/frames.h"

namespace kelvara::engine {
namespace {

using kelvara::testing::run_for;

TEST(sky_almanac, every_hour_in_every_weather_leaves_light_to_race_by) {
  const sky_almanac almanac{assets::load_json("data/sky.json")};
  // One state past each end, as a peer might send.
  for (int state = 0; state < 7 * 6 * 5; ++state) {
    const sky_weather weather{cloud_type{state % 7 - 1}, atmosphere_type{state / 7 % 6 - 1},
                              rain_type{state / 42 - 1}};
    for (float hour = -1; hour <= 25; hour += 0.25f) {
      const sky_look look = almanac.look_at(hour, weather);
      ASSERT_GT(look.light_direction.y, 0.05f) << hour;
      // Estimates the green light on level ground: the fill plus the main light scaled by the
      // height of its direction.
      ASSERT_GT(look.fill.g + look.light.g * look.light_direction.y, 0.25f) << hour;
      ASSERT_TRUE(assets::exists("textures/sky/" + look.cloud_texture + ".png"));
    }
  }
  EXPECT_EQ(almanac.look_at(12, {}).night, 0);
  EXPECT_EQ(almanac.look_at(2, {}).night, 1);
}

TEST(sky, relights_only_on_a_change_and_leaves_alone_what_it_does_not_drive) {
  world scene;
  auto& settings = the<render_settings>();
  auto& outdoors = scene.root().add_child("sky").add<sky>();
  run_for(0.1f);
  const auto noon = settings.environment;
  const float noon_sun = outdoors.sun().intensity;
  run_for(0.1f);
  EXPECT_EQ(settings.environment, noon);

  outdoors.weather.atmosphere = atmosphere_type::fog;
  run_for(0.1f);
  EXPECT_NE(settings.environment, noon);
  EXPECT_LT(outdoors.sun().intensity, noon_sun);
  EXPECT_GT(settings.fog.haze, 0);

  outdoors.drives_ambient = outdoors.drives_fog = false;
  // Gives the sky a reason to relight, so that the values set by hand next are really put to the
  // test.
  outdoors.hour = 1;
  settings.environment = indoor_light(indoor_kind::studio);
  settings.fog.color = colors::black;
  run_for(0.1f);
  EXPECT_EQ(settings.environment, indoor_light(indoor_kind::studio));
  EXPECT_EQ(settings.fog.color, colors::black);
  // The haze from the foggy weather has to go once the sky stops driving the fog, while the colour
  // set by hand stays.
  EXPECT_EQ(settings.fog.haze, 0);
}

TEST(sky, takes_its_hour_from_the_device_as_it_starts) {
  world scene;
  scene.calendar.set(date_time{{2025, 7, 4, 18, 45, 0}});
  auto& outdoors = scene.root().add_child("sky").add<sky>();
  outdoors.use_device_time = true;
  run_for(0.1f);
  // 18:45 is 18 + 45 / 60 = 18.75 hours. The calendar is set before the sky is added, because the
  // hour is taken as it starts.
  EXPECT_NEAR(outdoors.hour, 18.75f, 0.001f);
}

}  // namespace
}  // namespace kelvara::engine
