// The settings page at the window shapes that players use most: its rows reach down to its foot,
// and its foot to the bottom of the window.
#include <algorithm>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/element.h"
#include "framework/layers.h"
#include "framework/zu.h"
#include "saves/zu_save.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

using settings_page = testing::running_game;

TEST_F(settings_page, its_rows_share_a_taller_window_down_to_the_foot) {
  player.tap("settings");
  const engine::scene_object& page = *world->root().find("settings_page");
  ui::element& foot = *page.find("settings_foot")->get<ui::element>();
  // The last row of each group.
  ui::element& sights = *page.find("draw_distance")->get<ui::element>();
  ui::element& racing = *page.find("rename")->get<ui::element>();
  for (const engine::ivec2& size : {engine::ivec2{1280, 720}, {1024, 768}, {2560, 1080}}) {
    SCOPED_TRACE(size.x);
    world->device.screen_size = size;
    player.wait(0.1f);
    world->settle();
    // The screen's y runs up.
    const float rows_end = std::min(sights.screen_bounds().min.y, racing.screen_bounds().min.y);
    const float band = (rows_end - foot.screen_bounds().max.y) / ui::canvas::scale();
    EXPECT_GE(band, 0) << "the rows run into the foot";
    // And the foot stands at the bottom of the page, with no band under it either.
    ui::element& whole = *page.get<ui::element>();
    const float under = (foot.screen_bounds().min.y - whole.screen_bounds().min.y);
    EXPECT_LE(under / ui::canvas::scale(), 2 * 16);
    EXPECT_LE(band, 2 * 16);
    // Each row keeps at least the height that its text asks for.
    EXPECT_GE(sights.screen_bounds().height() / ui::canvas::scale(), 64);
  }
}

}  // namespace
}  // namespace kelvara

namespace kelvara {
namespace {

TEST_F(settings_page, the_draw_distance_steps_the_shores_nearer_and_is_kept) {
  player.tap("settings");
  const auto terrain_reach = [] {
    return engine::camera::main()->layer_cull_distances.at(layers::terrain);
  };
  std::vector<float> reaches;
  for (const char* shown : {"MEDIUM", "NEAR", "FAR"}) {
    player.tap("draw_distance");
    EXPECT_TRUE(player.sees(shown));
    reaches.push_back(terrain_reach());
  }
  EXPECT_GT(reaches[0], reaches[1]);
  EXPECT_GT(reaches[2], reaches[0]);

  player.tap("draw_distance");
  restart();
  EXPECT_EQ(zu::core->save->draw_distance_index, 1);
  EXPECT_FLOAT_EQ(terrain_reach(), reaches[0]);
}

}  // namespace
}  // namespace kelvara
