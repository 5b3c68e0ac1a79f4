// The home page's posters, as a window of each common shape shows them.
#include <algorithm>

#include "engine/core/assets.h"
#include "engine/render/texture_files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/element.h"
#include "engine/ui/widgets/label.h"
#include "framework/menus/zu_menu.h"
#include "framework/zu.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

using home_page = testing::running_game;

/// The columns of the garage picture that hold its row of tool icons, found by their muted ink in
/// the band where they hang.
std::pair<int, int> tool_columns(const engine::texture& picture) {
  constexpr int band_top = 108;
  constexpr int band_bottom = 152;
  const auto muted = [](const std::uint8_t* pixel) {
    return std::abs(pixel[0] - 0x93) + std::abs(pixel[1] - 0xA1) + std::abs(pixel[2] - 0xB8) < 48;
  };
  int first = picture.width;
  int last = -1;
  for (int y = band_top; y < band_bottom; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (muted(&picture.pixels[4 * (static_cast<std::size_t>(y) * picture.width + x)])) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return {first, last};
}

TEST_F(home_page, the_garage_card_shows_its_whole_row_of_tools_from_4_3_to_21_9) {
  const auto file = engine::assets::read("sprites/key_art/tile_garage.png");
  ASSERT_TRUE(file);
  const auto picture = engine::decode_texture(*file);
  ASSERT_TRUE(picture);
  const auto [first, last] = tool_columns(*picture);
  ASSERT_LT(first, last) << "no tools found";

  for (const engine::ivec2& size : {engine::ivec2{1024, 768}, {1280, 720}, {2520, 1080}}) {
    SCOPED_TRACE(size.x);
    world->device.screen_size = size;
    player.step();
    ui::element& frame = *world->root().at("garage_poster").at("frame").get<ui::element>();
    // The picture covers the card: scaled to fill it, the overflow cut off evenly each side.
    const ui::box card = frame.screen_bounds();
    const float scale = std::max(card.width() / static_cast<float>(picture->width),
                                 card.height() / static_cast<float>(picture->height));
    const float shown = card.width() / scale;
    const float cut = (static_cast<float>(picture->width) - shown) / 2;
    EXPECT_GE(static_cast<float>(first), cut);
    EXPECT_LE(static_cast<float>(last), cut + shown);
  }
}

/// The height of an element, or of a band between two, in canvas units.
float canvas_units(float pixels) {
  return pixels / ui::canvas::scale();
}

TEST_F(home_page, a_taller_window_grows_the_posters_into_its_height) {
  ui::element& garage = *world->root().find("garage_poster")->get<ui::element>();
  ui::element& posters = *garage.parent_element();
  ui::element& middle = *posters.parent_element();
  ui::element& tip = *zu::core->menu->tip->parent_element();
  ui::element& foot = *world->root().find("home_foot")->get<ui::element>();
  for (const engine::ivec2& size : {engine::ivec2{1280, 720}, {1024, 768}, {2560, 1080}}) {
    SCOPED_TRACE(size.x);
    world->device.screen_size = size;
    player.wait(0.1f);
    world->settle();
    // Neither above the posters nor between the tip and the foot is there more than a sliver.
    // The screen's y runs up.
    const float above = middle.screen_bounds().max.y - posters.screen_bounds().max.y;
    const float below = tip.screen_bounds().min.y - foot.screen_bounds().max.y;
    EXPECT_GE(below, 0) << "the tip runs into the foot";
    EXPECT_LE(canvas_units(above), 64);
    EXPECT_LE(canvas_units(below), 80);
    // Never so tall that the garage's card loses the ends of its boat.
    EXPECT_LE(garage.screen_bounds().height(), 1.1f * garage.screen_bounds().width() + 1);
  }
}

}  // namespace
}  // namespace kelvara
