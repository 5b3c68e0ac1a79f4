#include <cstdlib>

#include "engine/render/effects/ribbon_trail.h"
#include "engine/render/sky/sky.h"
#include "engine/render/texture_files.h"
#include "engine/render/water/water_surface.h"
#include "picture/picture.h"

namespace kelvara::engine {
namespace {

/// The foam strip down the middle of a wake, laid by a boat run straight up the screen, seen from
/// above. Set KELVARA_PICTURES to a folder to keep the picture.
struct wake_test : picture_test {
  wake_test() {
    viewer.object().set_position({0, 20, 0});
    viewer.object().look_at({0, 0, 0}, axis_forward);
    viewer.field_of_view = 45;
    heavens.hour = 12;
  }

  picture lay_and_shoot() {
    constexpr float step = 1.0f / 60;
    constexpr float metres_a_second = 30;
    for (float z = -45; z < 20; z += metres_a_second * step) {
      boat.set_position({0, 0, z});
      scene.step(step);
    }
    picture shot = shoot();
    if (const char* folder = std::getenv("KELVARA_PICTURES")) {
      EXPECT_TRUE(save_png(shot.image, fmt::format("{}/wake_strip.png", folder)));
    }
    return shot;
  }

  sky& heavens = scene.root().add_child("sky").add<sky>();
  water_surface& water = scene.root().add_child("water").add<water_surface>();
  scene_object& boat = scene.root().add_child("boat");
  ribbon_trail& foam = boat.add<ribbon_trail>();
};

// Across the strip, the foam thins into the lake at either edge rather than stopping at a white
// border: read along many rows, so that the streaks of the foam and the wandering of its edges
// even out, no step from one pixel to the next over the outer half of either edge is more than
// a twentieth of the way from the lake to the foam's whiteness. A strip that stops at a border
// takes steps of a tenth and more there.
TEST_F(wake_test, the_foam_strip_frays_into_the_lake_at_both_edges) {
  constexpr float steepest_step = 0.05f;
  const picture shot = lay_and_shoot();
  const int width = shot.image.width;
  const int middle = shot.image.height / 2;
  constexpr int rows = 300;
  std::vector<float> across(static_cast<std::size_t>(width));
  for (int y = middle - rows / 2; y < middle + rows / 2; ++y) {
    for (int x = 0; x < width; ++x) {
      across[static_cast<std::size_t>(x)] += shot.brightness({x, y}) / rows;
    }
  }
  const float lake = std::min(across.front(), across.back());
  const auto whitest = std::ranges::max_element(across);
  ASSERT_GT(*whitest, lake + 100) << "no foam to be seen";
  float left = 0;
  float right = 0;
  const float half_way = lake + (*whitest - lake) / 2;
  for (auto at = across.begin() + 1; at != across.end(); ++at) {
    if (std::min(*at, *(at - 1)) < half_way) {  // the edge, not the streaks inside the foam
      float& steepest = at <= whitest ? left : right;
      steepest = std::max(steepest, std::abs(*at - *(at - 1)));
    }
  }
  EXPECT_LT(left / (*whitest - lake), steepest_step) << "the left edge is a hard line";
  EXPECT_LT(right / (*whitest - lake), steepest_step) << "the right edge is a hard line";
}

}  // namespace
}  // namespace kelvara::engine
