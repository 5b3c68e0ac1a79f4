/*
 * Renders a boat on a lake at chosen hours and judges the frames by the colour, brightness and
 * texture of a few pixels. The fixture sets up sky, water, boats and camera for each test;
 * shoot_at sets the hour, runs the scene on and returns a picture. The tests compare pictures of
 * one unmoving view, so a difference between two of them comes from the hour, the controls or the
 * lamp.
 */
#include <cstdlib>

#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/render/sky/sky.h"
#include "engine/render/texture_files.h"
#include "engine/render/water/water_surface.h"
#include "engine/ui/canvas.h"
#include "picture/picture.h"
#include "scenes/theme_gallery.h"

namespace kelvara::engine {
namespace {

constexpr color hull_paint = color::hex(0xE01818);
const vec3 on_the_deck{0.75f, 0.33f, 1};

// A painted hull on the lake under a panel of every control, at the default quality. Set
// KELVARA_PICTURES to a folder to keep the pictures.
struct lake_test : picture_test {
  // The sky and the water are member initialisers further down, so they already stand in the scene
  // when this body runs.
  lake_test() {
    scene_object& hull = the<model_library>().instantiate("boats/hull_pro_hydro", scene.root());
    hull.all_in_children<mesh_renderer>().at(0)->own_material().set_main_color(hull_paint);
    the<model_library>().instantiate("boats/cabin_tri_capsule", hull.at("cabin_root"));
    // The position is set before look_at, which aims from where the camera stands.
    viewer.object().set_position({5, 3, 11.5f});
    viewer.object().look_at({0, 0.6f, 0});
    viewer.field_of_view = 45;
    settings.render_scale = 2.0f / 3;
    settings.fxaa = true;
  }

  picture shoot_at(float hour, const std::string& name) {
    constexpr float panels_easing_in = 0.25f;
    heavens.hour = hour;
    // Three steps of 0.25 s and the 0.02 s that shoot() adds give the controls 0.77 s to ease in.
    for (int step = 0; step < 3; ++step) {
      scene.step(panels_easing_in);
    }
    picture shot = shoot();
    if (const char* folder = std::getenv("KELVARA_PICTURES")) {
      EXPECT_TRUE(save_png(shot.image, fmt::format("{}/lake_{}.png", folder, name)));
    }
    return shot;
  }

  sky& heavens = scene.root().add_child("sky").add<sky>();
  water_surface& water = scene.root().add_child("water").add<water_surface>();
};

// The mean step in brightness from each pixel to the next, down the screen from `top`.
float roughness(const picture& shot, ivec2 top) {
  constexpr int length = 60;
  float total = 0;
  // Steps are summed without their sign, so ups and downs cannot cancel: levels of 10, 14, 10
  // average 4, while a smooth ramp of 60 levels averages 1. The walk reads 61 pixels, so `top`
  // must lie at least 60 above the bottom edge.
  for (int step = 0; step < length; ++step) {
    total +=
        std::abs(shot.brightness(top - ivec2{0, step}) - shot.brightness(top - ivec2{0, step + 1}));
  }
  return total / length;
}

TEST_F(lake_test, the_hull_and_the_controls_read_at_noon_dusk_and_night) {
  // Taken before the gallery is built, to show what lies behind the panels.
  const picture without_controls = shoot_at(12, "bare");
  testing::build_controls_gallery(ui::add<ui::canvas>(scene.root(), "canvas"));
  const picture noon = shoot_at(12, "noon");
  const picture dusk = shoot_at(19, "dusk");
  const picture night = shoot_at(23, "night");

  const ivec2 in_the_sky{640, 600};
  const ivec2 in_the_water{640, 200};
  EXPECT_EQ(noon.hue(pixel_of(on_the_deck)), "red");
  EXPECT_GT(noon.at(in_the_water).b, noon.at(in_the_water).r + 20);
  EXPECT_GT(noon.brightness(in_the_sky), night.brightness(in_the_sky) + 60);
  EXPECT_GT(noon.brightness(pixel_of(on_the_deck)), night.brightness(pixel_of(on_the_deck)));
  for (const picture* shot : {&noon, &dusk, &night}) {
    EXPECT_GT(shot->brightness(pixel_of(on_the_deck)), 10);
    EXPECT_LT(roughness(*shot, in_the_sky), 6);
    EXPECT_GT(roughness(*shot, in_the_water), 0.1f);
    const ivec2 on_a_panel{1200, 360};
    EXPECT_GT(glm::distance(shot->at(on_a_panel), without_controls.at(on_a_panel)), 30);
  }
}

// The water takes the light of a lamp over it only while one is lit, and pays for none by day.
TEST_F(lake_test, a_lit_lamp_pools_its_light_on_the_water_and_an_unlit_one_costs_nothing) {
  const vec3 under_the_lamp{-3, 0, 5};
  light& lamp =
      scene.root().add_child("lamp", under_the_lamp + vec3{0, 2, 0}).add<light>(light_type::point);
  lamp.color = color{1, 0.2f, 0.1f};
  lamp.range = 12;
  lamp.intensity = 0;
  const picture unlit = shoot_at(23, "lamp_off");
  // The lamp is already in the scene here; at zero intensity it must count as unlit.
  EXPECT_EQ(water.material().shader, "water");
  lamp.intensity = 40;
  const picture lit = shoot_at(23, "lamp_on");
  EXPECT_EQ(water.material().shader, "water_lamps");
  const ivec2 pool = pixel_of(under_the_lamp);
  EXPECT_GT(lit.at(pool).r, unlit.at(pool).r + 20) << "the lamp leaves the water dark";
}

}  // namespace
}  // namespace kelvara::engine
