/*
 * Maps SDL events to changes in the world's input, or to a quit request on its device. Mouse and
 * touch positions both become shares of the window, then pixels with y counted from the bottom, so
 * the game gets one kind of pointer event. Mouse positions are divided by `window_points`, which
 * the caller must bring up to date before handing events in.
 */
#include "engine/shell/event_translator.h"

#include <SDL_events.h>

#include "engine/core/world.h"

namespace kelvara::engine {
namespace {

constexpr std::array<std::pair<SDL_Keycode, key>, 14> named_keys{{
    {SDLK_SPACE, key::space},
    {SDLK_RETURN, key::enter},
    {SDLK_KP_ENTER, key::enter},
    {SDLK_ESCAPE, key::escape},
    {SDLK_TAB, key::tab},
    {SDLK_BACKSPACE, key::backspace},
    {SDLK_DELETE, key::del},
    {SDLK_LEFT, key::left},
    {SDLK_RIGHT, key::right},
    {SDLK_UP, key::up},
    {SDLK_DOWN, key::down},
    {SDLK_HOME, key::home},
    {SDLK_END, key::end},
    {SDLK_F12, key::f12},
}};

key letter(int place_in_alphabet) {
  // Counts on `key` listing a to z in order without gaps: 0 gives a, 25 gives z.
  return static_cast<key>(static_cast<int>(key::a) + place_in_alphabet);
}

// The symbol goes first, so letters follow the layout: on AZERTY the key in the place of Q gives
// A. A Cyrillic symbol matches neither the range nor the table and falls to the key's position.
key key_of(const SDL_Keysym& pressed) {
  if (pressed.sym >= SDLK_a && pressed.sym <= SDLK_z) {
    return letter(pressed.sym - SDLK_a);
  }
  for (const auto& [symbol, code] : named_keys) {
    if (symbol == pressed.sym) {
      return code;
    }
  }
  // A keyboard with another alphabet still has the letter keys in their usual places.
  const bool letter_key = pressed.scancode >= SDL_SCANCODE_A && pressed.scancode <= SDL_SCANCODE_Z;
  return letter_key ? letter(pressed.scancode - SDL_SCANCODE_A) : key::none;
}

}  // namespace

void event_translator::handle(const SDL_Event& event) {
  input_state& input = world_.input;
  switch (event.type) {
    case SDL_QUIT:
      world_.device.quit_requested = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Releases made while another window has the focus may not arrive here. With its id
        // forgotten, a finger still down is ignored until it touches anew.
        input.release_all();
        finger_ids_.clear();
      }
      break;
    case SDL_MOUSEMOTION:
      mouse(pointer_phase::move, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        mouse(event.type == SDL_MOUSEBUTTONDOWN ? pointer_phase::down : pointer_phase::up,
              event.button.x, event.button.y);
      }
      break;
    case SDL_MOUSEWHEEL:
      input.push(wheel_event{event.wheel.preciseY});
      break;
    case SDL_FINGERDOWN:
      finger(pointer_phase::down, event.tfinger);
      break;
    case SDL_FINGERMOTION:
      finger(pointer_phase::move, event.tfinger);
      break;
    case SDL_FINGERUP:
      finger(pointer_phase::up, event.tfinger);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const key code = key_of(event.key.keysym); code != key::none) {
        input.push(key_event{code, event.type == SDL_KEYDOWN, event.key.repeat != 0});
      }
      break;
    case SDL_TEXTINPUT:
      input.push(text_event{event.text.text});
      break;
    // With the y axis pointing up and the device at rest, y reads about +9.8 and comes out as -1,
    // in units of gravity.
    case SDL_SENSORUPDATE:
      // The sensor reports the push against gravity; the game wants to know which way is down.
      input.acceleration = vec3{event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]} /
                           -SDL_STANDARD_GRAVITY;
      break;
    default:
      break;
  }
}

void event_translator::mouse(pointer_phase phase, int x, int y) {
  const vec2 share = (vec2{x, y} + 0.5f) / vec2{window_points};
  world_.input.push(pointer_event{phase, mouse_pointer, to_pixels(share)});
}

void event_translator::finger(pointer_phase phase, const SDL_TouchFingerEvent& event) {
  const std::pair source{event.touchId, event.fingerId};
  if (phase == pointer_phase::down) {
    // Counting up from `mouse_pointer` gives each touch a fresh id that differs from the mouse's,
    // even when SDL reuses a finger's.
    finger_ids_[source] = ++last_finger_id_;
  }
  const auto found = finger_ids_.find(source);
  if (found == finger_ids_.end()) {
    return;
  }
  world_.input.push(pointer_event{phase, found->second, to_pixels({event.x, event.y})});
  if (phase == pointer_phase::up) {
    finger_ids_.erase(found);
  }
}

vec2 event_translator::to_pixels(vec2 share) const {
  // A quarter of the way down a 720-pixel screen is 540 from the bottom.
  return vec2{share.x, 1 - share.y} * vec2{world_.device.screen_size};
}

}  // namespace kelvara::engine
