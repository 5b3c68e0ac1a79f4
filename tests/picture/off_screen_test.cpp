// A camera rendered away from the screen, and the phone services' shot of it.
#include "engine/render/off_screen.h"

#include <filesystem>
#include <fstream>

#include "engine/core/save_folder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/texture_files.h"
#include "online/zu_mobile.h"
#include "picture/picture.h"

namespace kelvara::engine {
namespace {

struct off_screen_test : picture_test {
  off_screen_test() {
    scene.device.screen_size = {96, 48};
    shot_camera.field_of_view = 90;
    // A camera kept for shots draws nothing on screen, where the main camera looks at nothing.
    shot_camera.set_enabled(false);
    // Red above blue, a metre in front of the shot's camera, filling its view.
    add_card(color{1, 0, 0}, {0, 0.5f, 1});
    add_card(color{0, 0, 1}, {0, -0.5f, 1});
    scene.step(0.02f);
  }

  void add_card(color tint, vec3 position) {
    scene.root()
        .add_child("card", position + vec3{40, 0, 0})
        .add<mesh_renderer>(mesh_shapes::quad({2, 1}), material::unlit(tint));
  }

  /// The hue at a share of a top-row-first picture's width and height, from its top left.
  static std::string hue_at(const texture& image, vec2 share) {
    const ivec2 pixel{share * vec2{image.width, image.height}};
    return picture{image}.hue({pixel.x, image.height - 1 - pixel.y});
  }

  camera& shot_camera = scene.root().add_child("shot camera", {40, 0, 0}).add<camera>();
};

TEST_F(off_screen_test, a_camera_is_drawn_at_the_size_asked_for_and_the_screen_is_left_alone) {
  shot_camera.aspect = 1;
  const std::optional<texture> shot = the<off_screen>().render(shot_camera, {20, 30});
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 20);
  EXPECT_EQ(shot->height, 30);
  EXPECT_EQ(hue_at(*shot, {0.5f, 0.25f}), "red");
  EXPECT_EQ(hue_at(*shot, {0.5f, 0.75f}), "blue");
  EXPECT_EQ(shot->pixels[3], 255);

  // The main camera sees only its black background, at the screen's size.
  const picture window = shoot();
  EXPECT_EQ(window.image.width, 96);
  EXPECT_LT(window.brightness({48, 24}), 5);

  for (const ivec2& size : {ivec2{0, 10}, ivec2{10, -1}, ivec2{off_screen::max_size + 1, 1}}) {
    EXPECT_FALSE(the<off_screen>().render(shot_camera, size)) << size.x << "x" << size.y;
  }
}

TEST_F(off_screen_test, the_phone_services_save_a_square_shot_stretched_to_the_screen) {
  zu_mobile& mobile = scene.root().add_child("mobile").add<zu_mobile>();
  const std::filesystem::path folder = mobile.screenshot_location();
  std::filesystem::remove_all(folder);

  ASSERT_TRUE(mobile.savePNG_from_camera(shot_camera, 16, 16));
  EXPECT_EQ(shot_camera.aspect, 1);
  std::ifstream file{folder / "screenshot.png", std::ios::binary};
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>{file}, {}};
  const std::optional<texture> saved = decode_texture(bytes);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width, 96);
  EXPECT_EQ(saved->height, 48);
  for (const float across : {0.1f, 0.5f, 0.9f}) {
    EXPECT_EQ(hue_at(*saved, {across, 0.2f}), "red") << across;
    EXPECT_EQ(hue_at(*saved, {across, 0.8f}), "blue") << across;
  }

  EXPECT_FALSE(mobile.savePNG_from_camera(shot_camera, 0, 16));
  logged.warnings.clear();
}

}  // namespace
}  // namespace kelvara::engine
