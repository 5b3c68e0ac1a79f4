/*
 * Feeds hand-made SDL events to the translator and reads the world's input state afterwards.
 * Events passed to one deliver() call belong to one frame: all are handled first, then the world
 * steps once. Held keys, buttons and touches carry over between calls until something releases
 * them.
 */
#include "engine/shell/event_translator.h"

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace kelvara::engine {
namespace {

struct event_translator_test : ::testing::Test {
  // A high-density screen: two pixels to a point.
  event_translator_test() { translator.window_points = {640, 360}; }

  void deliver(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& event : events) {
      translator.handle(event);
    }
    scene.step(0.01f);
  }

  static SDL_Event click(Uint8 button, int x, int y) {
    // Fields not named here are zero, so a test event carries just what it sets.
    return {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = button, .x = x, .y = y}};
  }

  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    // SDL gives finger positions as fractions of the window from the top left, not as points.
    return {.tfinger = {.type = type, .fingerId = id, .x = x, .y = y}};
  }

  world scene;
  event_translator translator{scene};
};

TEST_F(event_translator_test, the_main_button_presses_in_pixels_from_the_bottom_left) {
  deliver({click(SDL_BUTTON_RIGHT, 0, 0)});
  EXPECT_FALSE(scene.input.mouse_held());

  deliver({click(SDL_BUTTON_LEFT, 100, 10)});
  EXPECT_TRUE(scene.input.mouse_held());
  // The middle of the clicked point is used: x = (100 + 0.5) * 2 = 201, and y = 720 - (10 + 0.5) *
  // 2 = 699 once flipped to count from the bottom.
  EXPECT_LT(glm::distance(scene.input.mouse_position(), vec2{201, 699}), 0.01f);
}

TEST_F(event_translator_test, fingers_stay_apart_from_each_other_and_from_the_mouse) {
  // Id 0 is a valid finger and must not be taken for the mouse or for no finger.
  deliver({finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 7, 0.9f, 0.9f)});
  EXPECT_EQ(scene.input.touches().size(), 2U);
  EXPECT_FALSE(scene.input.mouse_held());

  deliver({finger(SDL_FINGERUP, 0, 0.1f, 0.1f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f)});
  ASSERT_EQ(scene.input.touches().size(), 1U);
  // The finger left is number 7: 0.5 * 1280 = 640 and (1 - 0.25) * 720 = 540.
  EXPECT_EQ(scene.input.touches()[0].position, (vec2{640, 540}));
}

TEST_F(event_translator_test, losing_focus_lets_go_of_everything) {
  deliver({{.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_w}}},
           click(SDL_BUTTON_LEFT, 1, 1),
           finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
  ASSERT_TRUE(scene.input.key_held(key::w));

  // No key, button or finger release is sent, so the focus event alone has to end all three holds.
  deliver({{.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}}});
  EXPECT_FALSE(scene.input.key_held(key::w));
  EXPECT_FALSE(scene.input.mouse_held());
  EXPECT_TRUE(scene.input.touches().empty());
}

}  // namespace
}  // namespace kelvara::engine
