// Screenshots of the phone services: where they go and what they hold.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/render/texture_files.h"
#include "framework/links.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/zu.h"
#include "online/zu_mobile.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;

// Both helpers ask the running service for its folder, so the tests look wherever the game really
// saves.
struct screenshots : testing::running_game {
  fs::path shot() const {
    return fs::path(zu::core->mobile->screenshot_location()) / "screenshot.png";
  }

  std::optional<engine::texture> read_shot() const {
    // Binary mode keeps the PNG bytes untouched on platforms that translate line endings. If the
    // file is missing, the stream yields no bytes and the decoder gets an empty buffer.
    std::ifstream in(shot(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return engine::decode_texture(bytes);
  }
};

TEST_F(screenshots, a_picture_fills_the_screen_pixel_for_pixel_in_a_folder_made_for_it) {
  // Twice the picture's size both ways, so each source pixel must cover a 2 by 2 block.
  world->device.screen_size = {4, 2};
  // Left red, right blue, half transparent: the alpha must survive the stretch too.
  engine::texture picture{2, 1};
  // Four bytes a pixel, in the order red, green, blue, alpha.
  picture.pixels = {255, 0, 0, 255, 0, 0, 255, 128};
  // With the folder gone, the save can succeed only by creating it first.
  fs::remove_all(zu::core->mobile->screenshot_location());

  // The stated size must match the texture: 3 by 1 is refused for a picture of 2 by 1.
  EXPECT_FALSE(zu::core->mobile->savePNG_from_texture(picture, 3, 1));
  ASSERT_TRUE(zu::core->mobile->savePNG_from_texture(picture, 2, 1));
  const auto saved = read_shot();
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->width, 4);
  ASSERT_EQ(saved->height, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Rows are 4 pixels wide and a pixel takes 4 bytes, so x = 2, y = 1 starts at byte 4 * (1 *
      // 4 + 2) = 24.
      const auto at = saved->pixels.begin() + 4 * (y * 4 + x);
      const std::vector<std::uint8_t> pixel(at, at + 4);
      // The colours must meet sharply between columns 1 and 2; a smoothing stretch would blend
      // them there and fail.
      EXPECT_EQ(pixel, (x < 2 ? std::vector<std::uint8_t>{255, 0, 0, 255}
                              : std::vector<std::uint8_t>{0, 0, 255, 128}))
          << x << "," << y;
    }
  }
  log.warnings.clear();
}

TEST_F(screenshots, the_screen_capture_replaces_an_older_shot_in_a_folder_made_for_it) {
  fs::remove_all(zu::core->mobile->screenshot_location());
  // Starts true so that the later check for false also proves the capture was called.
  bool existed_before = true;
  // Stands in for the device: it notes whether a file was already there, then writes one only if
  // the folder exists. The temporary stream closes before the return, so the file is complete when
  // the save goes on.
  world->device.capture_screen = [&existed_before](const std::string& path) {
    existed_before = fs::exists(path);
    return fs::is_directory(fs::path(path).parent_path()) &&
           static_cast<bool>(std::ofstream(path) << "png");
  };
  ASSERT_TRUE(zu::core->mobile->save_screenshot());
  EXPECT_FALSE(existed_before);
  // The first call left a file behind, so this one tests the removal.
  ASSERT_TRUE(zu::core->mobile->save_screenshot());
  EXPECT_FALSE(existed_before);  // the older shot went first
  EXPECT_TRUE(fs::exists(shot()));
}

TEST_F(screenshots, f12_saves_the_screen_on_any_page) {
  std::vector<std::string> captured;
  // Reports success without writing a file; only the requested path matters here.
  world->device.capture_screen = [&captured](const std::string& path) {
    captured.push_back(path);
    return true;
  };
  player.tap("settings");
  player.key(engine::key::f12);
  player.step();
  // Comparing the whole list also catches a second capture from one key press.
  EXPECT_EQ(captured, std::vector<std::string>{shot().string()});
  player.until("[SCREENSHOT]: SAVED", 2);
}

// The links open through the device's opener, which the desktop binds to the browser.
struct links : testing::running_game {
  links() {
    world->device.open_link = [this](const std::string& address) {
      opened.push_back(address);
      return true;
    };
  }
  std::vector<std::string> opened;
};

TEST_F(links, each_settings_button_opens_its_address_and_a_good_rating_the_review_page) {
  player.tap("settings");
  for (const char* name : {"privacy", "terms", "facebook", "group"}) {
    SCOPED_TRACE(name);
    // Both sides of the later comparison come from the same lookup, so an empty address would
    // otherwise match itself.
    ASSERT_FALSE(link_address(name).empty());
    player.tap(name);
    EXPECT_EQ(opened, std::vector<std::string>{link_address(name)});
    opened.clear();
  }

  info_stripe& stripe = *zu::core->menu->info_stripe;
  // The two ratings on either side of the threshold: one star short opens nothing, the minimum
  // itself opens the review page.
  for (const int stars : {minimum_star_rating() - 1, minimum_star_rating()}) {
    SCOPED_TRACE(stars);
    stripe.open_rating_dialog();
    player.tap(fmt::format("star_{}", stars));
    player.tap("SEND");
    player.tap("ok");
    const bool reviewed = stars >= minimum_star_rating();
    EXPECT_EQ(opened, reviewed ? std::vector<std::string>{link_address("review")}
                               : std::vector<std::string>{});
    // The list gathers across taps, so each round must start from empty.
    opened.clear();
  }
}

}  // namespace
}  // namespace kelvara
