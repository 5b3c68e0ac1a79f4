#include "scenes/theme/theme.h"

#include <gmock/gmock.h>

#include "engine/core/world.h"
#include "playtest/player/player.h"
#include "scenes/theme_gallery.h"

namespace kelvara {
namespace {

class theme_test : public ::testing::Test {
 protected:
  engine::world world;
  const log::capture lines;
  ui::canvas& canvas = ui::add<ui::canvas>(world.root(), "canvas");
  playtest::player player;
};

TEST_F(theme_test, every_control_is_large_enough_and_on_screen_from_4_3_to_21_9) {
  for (const auto build : {testing::build_controls_gallery, testing::build_lists_gallery}) {
    build(canvas);
    for (const engine::ivec2& size : {engine::ivec2{1024, 768}, {1280, 720}, {2520, 1080}}) {
      world.device.screen_size = size;
      const auto controls = playtest::pressable_controls();
      EXPECT_GT(controls.size(), 10U);
      for (const playtest::seen_control& seen : controls) {
        EXPECT_GE(seen.control->bounds().height(), theme::touch_size) << seen.name;
        const ui::box area = seen.control->screen_bounds().inset(0.01f);
        const bool scrolls = playtest::reachable_scroller(*seen.control) != nullptr;
        EXPECT_TRUE(scrolls || area.overlap({{}, size}) == area) << seen.name;
      }
    }
    canvas.clear();
  }
  EXPECT_THAT(lines.errors, ::testing::IsEmpty());
}

TEST_F(theme_test, tabs_steppers_and_switches_answer_taps_with_a_sound) {
  int sounds = 0;
  theme::set_tap_sound([&sounds] { ++sounds; });
  scene_object& root = testing::build_controls_gallery(canvas).object();

  player.tap("LAUNCH");
  EXPECT_TRUE(root.at("LAUNCH").get<ui::button>()->selected());
  EXPECT_FALSE(root.at("PROP").get<ui::button>()->selected());
  player.tap("PITCH +");
  EXPECT_TRUE(player.sees("28.5"));
  player.tap("MUSIC");
  EXPECT_TRUE(root.at("MUSIC").get<ui::toggle>()->is_on());
  EXPECT_EQ(sounds, 3);
}

}  // namespace
}  // namespace kelvara
