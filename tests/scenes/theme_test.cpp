/*
 * Checks the theme's controls without the game, on a bare world with one canvas. The galleries
 * supply the controls, the player taps them, and the screen reader lists what can be pressed and
 * why a control can't be. Layout is checked by resizing the world's device between readings,
 * behaviour by counting the taps and sounds that arrive.
 */
#include "scenes/theme/theme.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/core/world.h"
#include "playtest/player/player.h"
#include "playtest/player/screen_reader.h"
#include "scenes/theme_gallery.h"

namespace kelvara {
namespace {

// The order of the members matters: the canvas is added to the world's root, so the world has to
// exist first. The log capture is set up before the canvas and stays for the whole test.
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
      // Without a minimum, an empty list would let the loop below pass with nothing checked.
      EXPECT_GT(controls.size(), 10U);
      for (const playtest::seen_control& seen : controls) {
        EXPECT_GE(seen.control->bounds().height(), theme::touch_size) << seen.name;
        // An area lies wholly inside the window exactly when cutting it to the window leaves it
        // unchanged. The small inset keeps rounding at the edges from counting as an overhang.
        // Controls in a reachable scroller are let off, since they can be brought into view.
        const ui::box area = seen.control->screen_bounds().inset(0.01f);
        const bool scrolls = playtest::reachable_scroller(*seen.control) != nullptr;
        EXPECT_TRUE(scrolls || area.overlap({{}, size}) == area) << seen.name;
      }
    }
    // Empties the canvas so that the next gallery is measured alone.
    canvas.clear();
  }
  EXPECT_THAT(lines.errors, ::testing::IsEmpty());
}

TEST_F(theme_test,
       a_tap_fails_on_a_control_outside_the_window_or_under_another_unless_it_scrolls_in) {
  world.device.screen_size = {1280, 720};
  int tapped = 0;
  const auto count = [&tapped] { ++tapped; };
  // Mostly under the bottom edge, as a button of a panel too tall for the window is.
  theme::primary_button(canvas, "LOW").named("low").at(ui::anchor::bottom, {0, -12}).on_tap(count);
  // Whole, but with a badge in front of its middle.
  theme::secondary_button(canvas, "HIDDEN").named("hidden").at(ui::anchor::center).on_tap(count);
  ui::add(canvas, "cover").at(ui::anchor::center).size(48, 24).block_input();
  // Far down a list that scrolls: a player's drag brings it in.
  auto& list = theme::scroll_list(canvas).at(ui::anchor::right, {-200, 0}).size(300, 240);
  for (int row = 0; row < 12; ++row) {
    theme::secondary_button(list, fmt::format("ROW {}", row))
        .named(fmt::format("row_{}", row))
        .on_tap(count);
  }
  // Confirms the setup: the button really does hang below the window, where y is negative.
  ASSERT_LT(canvas.object().find("low")->get<ui::element>()->screen_bounds().min.y, 0);

  // Turns a tap into text: the reason if the player gets stuck, or an empty string if the tap went
  // through. Other exceptions are not caught.
  const auto refusal = [this](const char* control) {
    try {
      player.tap(control);
    } catch (const playtest::stuck& problem) {
      return std::string{problem.what()};
    }
    return std::string{};
  };
  player.patience = 0.2f;
  EXPECT_THAT(refusal("low"), ::testing::HasSubstr("outside the window"));
  EXPECT_THAT(refusal("hidden"), ::testing::HasSubstr("under cover"));
  EXPECT_EQ(tapped, 0);
  EXPECT_FALSE(player.can_press("low"));

  EXPECT_EQ(refusal("row_11"), "");
  EXPECT_EQ(tapped, 1);
  const ui::box last = canvas.object().find("row_11")->get<ui::element>()->screen_bounds();
  EXPECT_EQ(last.overlap({{}, vec2{1280, 720}}), last) << "scrolled wholly into the window";

  // The screen's report says which controls lie outside.
  std::vector<std::string> described;
  for (const playtest::seen_control& seen : playtest::pressable_controls()) {
    described.push_back(seen.description());
  }
  EXPECT_THAT(described, ::testing::Contains("low (LOW) [outside the window]"));
  EXPECT_THAT(described, ::testing::Contains("hidden (HIDDEN) [under cover]"));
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
  // One sound for each of the three taps. The sound was hooked up before the gallery was built, so
  // this also shows that setting its starting values made none.
  EXPECT_EQ(sounds, 3);
}

}  // namespace
}  // namespace kelvara
