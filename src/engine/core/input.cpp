#include "engine/core/input.h"

#include <array>
#include <utility>

#include "engine/core/text.h"
#include "engine/core/world.h"

namespace kelvara::engine {
namespace {

// clang-format off
constexpr std::array<std::string_view, static_cast<std::size_t>(key::count)> key_names{
    "none",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "space", "enter", "escape", "tab", "backspace", "del",
    "left", "right", "up", "down", "home", "end", "f12"};
// clang-format on

}  // namespace

std::string_view key_name(key code) {
  return key_names.at(static_cast<std::size_t>(code));
}

key key_from_name(std::string_view name) {
  const auto* found = std::ranges::find(key_names, to_lower(name));
  return found == key_names.end() ? key::none : static_cast<key>(found - key_names.begin());
}

void input_state::release_all() {
  release_queued_ = true;
}

void input_state::begin_frame() {
  events_ = std::exchange(queued_, {});
  pressed_.reset();
  wheel_ = 0;
  for (touch& finger : touches_) {
    finger.delta = {};
  }

  for (const input_event& event : events_) {
    if (const auto* pointer = std::get_if<pointer_event>(&event)) {
      apply(*pointer);
    } else if (const auto* stroke = std::get_if<key_event>(&event)) {
      apply(*stroke);
    } else if (const auto* turn = std::get_if<wheel_event>(&event)) {
      wheel_ += turn->notches;
    }
  }

  // Done last, so that it also covers what was pressed just before the focus went.
  if (std::exchange(release_queued_, false)) {
    for (std::size_t code = 0; code < held_.size(); ++code) {
      if (held_[code]) {
        events_.emplace_back(key_event{static_cast<key>(code), false});
      }
    }
    for (const touch& finger : touches_) {
      events_.emplace_back(pointer_event{pointer_phase::cancel, finger.id, finger.position});
    }
    if (std::exchange(mouse_held_, false)) {
      events_.emplace_back(pointer_event{pointer_phase::cancel, mouse_pointer, mouse_position_});
    }
    held_.reset();
    touches_.clear();
  }
}

void input_state::apply(const pointer_event& event) {
  if (event.id == mouse_pointer) {
    mouse_position_ = event.position;
    if (event.phase != pointer_phase::move) {
      mouse_held_ = event.phase == pointer_phase::down;
    }
    return;
  }
  const auto finger = std::ranges::find(touches_, event.id, &touch::id);
  if (finger == touches_.end()) {
    if (event.phase == pointer_phase::down) {
      touches_.push_back({event.id, event.position, {}});
    }
  } else if (event.phase == pointer_phase::up || event.phase == pointer_phase::cancel) {
    touches_.erase(finger);
  } else {
    finger->delta += event.position - finger->position;
    finger->position = event.position;
  }
}

void input_state::apply(const key_event& event) {
  const auto code = static_cast<std::size_t>(event.code);
  if (event.down && !held_[code]) {
    pressed_.set(code);
  }
  held_.set(code, event.down);
}

input_state& input() {
  return world::current().input;
}

}  // namespace kelvara::engine
