// The home page's posters, as a window of each common shape shows them.
#include <algorithm>

#include "engine/core/assets.h"
#include "engine/render/texture_files.h"
#include "engine/ui/element.h"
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

}  // namespace
}  // namespace kelvara
