// Screenshots of the phone services: where they go and what they hold.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/world.h"
#include "engine/render/texture_files.h"
#include "framework/zu.h"
#include "online/zu_mobile.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;

struct screenshots : testing::running_game {
  fs::path shot() const {
    return fs::path(zu::core->mobile->screenshot_location()) / "screenshot.png";
  }

  std::optional<engine::texture> read_shot() const {
    std::ifstream in(shot(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return engine::decode_texture(bytes);
  }
};

TEST_F(screenshots, a_picture_fills_the_screen_pixel_for_pixel_in_a_folder_made_for_it) {
  world->device.screen_size = {4, 2};
  // Left red, right blue, half transparent: the alpha must survive the stretch too.
  engine::texture picture{2, 1};
  picture.pixels = {255, 0, 0, 255, 0, 0, 255, 128};
  fs::remove_all(zu::core->mobile->screenshot_location());

  EXPECT_FALSE(zu::core->mobile->savePNG_from_texture(picture, 3, 1));
  ASSERT_TRUE(zu::core->mobile->savePNG_from_texture(picture, 2, 1));
  const auto saved = read_shot();
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->width, 4);
  ASSERT_EQ(saved->height, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      const auto at = saved->pixels.begin() + 4 * (y * 4 + x);
      const std::vector<std::uint8_t> pixel(at, at + 4);
      EXPECT_EQ(pixel, (x < 2 ? std::vector<std::uint8_t>{255, 0, 0, 255}
                              : std::vector<std::uint8_t>{0, 0, 255, 128}))
          << x << "," << y;
    }
  }
  log.warnings.clear();
}

TEST_F(screenshots, the_screen_capture_replaces_an_older_shot_in_a_folder_made_for_it) {
  fs::remove_all(zu::core->mobile->screenshot_location());
  bool existed_before = true;
  world->device.capture_screen = [&existed_before](const std::string& path) {
    existed_before = fs::exists(path);
    return fs::is_directory(fs::path(path).parent_path()) &&
           static_cast<bool>(std::ofstream(path) << "png");
  };
  ASSERT_TRUE(zu::core->mobile->save_screenshot());
  EXPECT_FALSE(existed_before);
  ASSERT_TRUE(zu::core->mobile->save_screenshot());
  EXPECT_FALSE(existed_before);  // the older shot went first
  EXPECT_TRUE(fs::exists(shot()));
}

}  // namespace
}  // namespace kelvara
