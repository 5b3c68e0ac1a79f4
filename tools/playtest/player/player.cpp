/*
 * Turns taps, holds, drags, keys and waits into input events, and advances the world so that the
 * game takes them in. Time passes only through `step`, which the input methods call after pushing
 * their events. `reach` links names to pixels: it looks for a control through the screen reader,
 * and scrolls or pans with the same wheel and drag gestures until there is a point to press.
 * `hold` and `release` share a map of fingers, so a release must follow a hold of the same text.
 * What cannot be done on the screen throws `stuck`.
 */
#include "playtest/player/player.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include <fmt/format.h>

#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/ui/widgets/scroll_view.h"

namespace kelvara::playtest {
namespace {

using engine::pointer_phase;

/// Reading the screen costs far more than a frame does.
constexpr float glance_seconds = 0.1f;
constexpr float easing_seconds = 0.3f;
constexpr int drag_frames = 12;
constexpr float drag_rest_seconds = 0.3f;
// Scrolls that move the page use up no patience in `reach`, so this bounds them instead.
constexpr int most_scrolls = 400;

}  // namespace

void player::step() {
  if (in_real_time()) {
    using duration = std::chrono::steady_clock::duration;
    const auto frame = duration_cast<duration>(std::chrono::duration<float>(frame_seconds));
    // Counting from the last frame keeps oversleeping from adding up, and the maximum drops lost
    // time instead of rushing to catch up. With 17 ms frames and the last at 100, a call at 105
    // sleeps until 117, and a call at 150 goes on at once.
    last_frame_ = std::max(last_frame_ + frame, std::chrono::steady_clock::now());
    std::this_thread::sleep_until(last_frame_);
  }
  // Started after the sleep, so that `after_step` gets the time of the update alone.
  const auto start = std::chrono::steady_clock::now();
  engine::world::current().step(frame_seconds);
  if (after_step) {
    after_step(std::chrono::steady_clock::now() - start);
  }
}

void player::wait(float seconds) {
  // Rounds to whole frames: 0.1 s is 6 steps, while less than half a frame, or a negative time, is
  // none.
  for (long frames = std::lround(seconds / frame_seconds); frames > 0; --frames) {
    step();
  }
}

void player::until(const std::function<bool()>& done, const std::string& what, float limit) {
  // Checks before each step, so a condition that already holds costs no frame. A limit of 10 s
  // allows 600 steps, with a last check after them.
  for (long frames = std::lround(limit / frame_seconds); !done(); --frames) {
    if (frames <= 0) {
      throw stuck(fmt::format("Waited {} s in vain for {}.", limit, what));
    }
    step();
  }
}

void player::until(const std::string& text, float limit) {
  for (float waited = 0; !sees(text); waited += glance_seconds) {
    if (waited >= limit) {
      throw stuck(fmt::format("Waited {} s in vain for the text \"{}\".", limit, text));
    }
    wait(glance_seconds);
  }
}

bool player::sees(std::string_view text) const {
  const std::string wanted = engine::to_lower(text);
  return std::ranges::any_of(visible_texts(), [&wanted](const std::string& shown) {
    return engine::contains(engine::to_lower(shown), wanted);
  });
}

// Looks once, without waiting. A control that only a pan could bring in counts as not pressable,
// though `reach` would try the pan.
bool player::can_press(std::string_view control) const {
  const std::optional<seen_control> seen = find_control(control);
  return seen && (seen->point || seen->scroller != nullptr);
}

vec2 player::reach(const std::string& control) {
  float waited = 0;
  std::string why = "There is no \"{}\" to press.";
  // `stalled` counts fruitless scrolls and pans in a row. At two, both are given up for the rest
  // of the call, and only waiting is left.
  for (int scrolls = 0, stalled = 0; waited <= patience && scrolls < most_scrolls;) {
    const std::optional<seen_control> seen = find_control(control);
    if (seen && seen->point) {
      return *seen->point;
    }
    if (seen && seen->scroller != nullptr && stalled < 2) {
      // As a player would, drag the page until the whole control is in the window.
      stalled = scroll_towards(*seen->control) ? 0 : stalled + 1;
      ++scrolls;
      continue;
    }
    if (seen && seen->outside && stalled < 2) {
      // A map is dragged to bring a place at its edge into view.
      if (ui::control* ground = pannable_ground()) {
        stalled = pan_towards(*ground, *seen->control) ? 0 : stalled + 1;
        ++scrolls;
        continue;
      }
    }
    if (seen && seen->outside) {
      why = "\"{}\" lies outside the window, and nothing scrolls it in.";
    } else if (seen && !seen->covered_by.empty()) {
      // The doubled braces come out as a plain {}, which the last line of the method fills with
      // the control's name.
      why = fmt::format("\"{{}}\" is under {}.", seen->covered_by);
    }
    wait(glance_seconds);
    waited += glance_seconds;
  }
  throw stuck(fmt::format(fmt::runtime(why), control));
}

bool player::scroll_towards(ui::element& target) {
  // Needs a target whose scroller was found in this same frame; neither this pointer nor the grip
  // below is checked.
  ui::scroll_view& view = *reachable_scroller(target);
  const vec2 start = view.scroll();
  const vec2 grip = *reachable_point(view, true);
  const ui::box window = view.screen_bounds();
  const vec2 away = target.screen_bounds().center() - window.center();

  if (view.axis() != ui::scroll_axis::both) {
    const vec2 before = view.scroll();
    // The sign follows the side on which the target lies: above the middle gives +2 notches, below
    // it -2, and right of it -2 in a horizontal view.
    const float direction = view.axis() == ui::scroll_axis::vertical ? away.y : -away.x;
    turn_wheel(grip, std::copysign(2.0f, direction));
    if (view.scroll() != before) {
      return true;
    }
  }
  // The pointer moves against `away`, by at most a third of the view. In a view 300 high, a target
  // 250 above the middle makes a drag of 100 downward.
  const vec2 longest = window.size() / 3.0f;
  drag(grip, grip - glm::clamp(away, -longest, longest));
  return view.scroll() != start;
}

bool player::pan_towards(ui::control& ground, ui::element& target) {
  const vec2 grip = *reachable_point(ground);
  const ui::box window = ground.screen_bounds();
  const vec2 before = target.screen_bounds().center();
  const vec2 away = before - window.center();
  const vec2 longest = window.size() / 4.0f;
  drag(grip, grip - glm::clamp(away, -longest, longest));
  // The map eases after the drag.
  wait(drag_rest_seconds);
  // A shift of a pixel or less counts as no movement, so that `reach` can tell when the ground has
  // stopped giving way.
  return glm::distance(target.screen_bounds().center(), before) > 1;
}

// Gives each phase a frame of its own, so the down and the up of a tap never share one.
void player::point(pointer_phase phase, vec2 pixel, int pointer) {
  engine::input().push(engine::pointer_event{phase, pointer, pixel});
  step();
}

void player::tap(vec2 pixel) {
  point(pointer_phase::down, pixel);
  point(pointer_phase::up, pixel);
}

void player::hold(const std::string& control) {
  if (!fingers_.contains(control)) {
    // Ids count up from the mouse pointer's and are not reused. `reach` may throw, so the finger
    // is filed only afterwards.
    const engine::touch finger{.id = ++last_finger_, .position = reach(control)};
    fingers_[control] = finger;
    point(pointer_phase::down, finger.position, finger.id);
  }
}

void player::release(const std::string& control) {
  const auto held = fingers_.extract(control);
  if (held.empty()) {
    throw stuck(fmt::format("\"{}\" is not being held.", control));
  }
  // Lifts the finger where it went down, even if the control has moved since.
  point(pointer_phase::up, held.mapped().position, held.mapped().id);
}

void player::drag(vec2 from, vec2 to) {
  point(pointer_phase::down, from);
  for (int frame = 1; frame <= drag_frames; ++frame) {
    // The cast avoids whole-number division, which would give 0 until the last frame; that one
    // lands exactly on `to`.
    point(pointer_phase::move, engine::lerp(from, to, static_cast<float>(frame) / drag_frames));
  }
  wait(drag_rest_seconds);
  point(pointer_phase::up, to);
}

void player::turn_wheel(vec2 pixel, float notches) {
  // The wheel event carries no position, so the mouse is moved over the pixel first, within the
  // same frame.
  engine::input().push(engine::pointer_event{pointer_phase::move, engine::mouse_pointer, pixel});
  engine::input().push(engine::wheel_event{notches});
  step();
}

void player::key(engine::key code) {
  key_down(code);
  key_up(code);
}

void player::key_down(engine::key code) {
  engine::input().push(engine::key_event{code, true});
  step();
}

void player::key_up(engine::key code) {
  engine::input().push(engine::key_event{code, false});
  step();
}

void player::type(const std::string& text) {
  if (!engine::input().wants_text) {
    throw stuck("No field has the keyboard.");
  }
  engine::input().push(engine::text_event{text});
  step();
}

void player::shot(const std::string& path) {
  wait(easing_seconds);
  const engine::device& device = engine::world::current().device;
  if (!device.draws) {
    return;
  }
  // A bare file name has no parent path; made absolute, it has the working directory.
  std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
  if (!device.capture_screen(path)) {
    throw std::runtime_error("Cannot save the picture " + path);
  }
}

}  // namespace kelvara::playtest
