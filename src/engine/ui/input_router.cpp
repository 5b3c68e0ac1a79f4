/*
 * Turns each frame's input events into presses, drags, taps, hovers and focus on controls.
 * Pointers act on the element under them; a key goes to the focused field, or else to a control
 * that has it as a shortcut. Both kinds of press meet in `hold` and `release`, which count
 * holders, so that several fingers and keys on one control make a single press. Handlers run in
 * the middle of this and may disable controls, so slots are updated before events are raised and
 * usability is tested again afterwards.
 */
#include "engine/ui/input_router.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets/input_field.h"

namespace kelvara::engine::ui {
namespace {

/// How far a press may wander, in canvas units, and still be a tap.
constexpr float drag_threshold = 8;

bool usable(const control* candidate) {
  return candidate != nullptr && candidate->live() && candidate->interactable();
}

control* usable_control(element* hit) {
  auto* candidate = dynamic_cast<control*>(hit);
  return usable(candidate) ? candidate : nullptr;
}

/// The first usable control that `accepts`, going outward from `inner`.
template <typename Test>
control* find_outward(element* inner, Test accepts) {
  for (; inner != nullptr; inner = inner->parent_element()) {
    if (control* candidate = usable_control(inner); candidate && accepts(*candidate)) {
      return candidate;
    }
  }
  return nullptr;
}

// Only the centre is tested: a control covered at one edge still counts as reachable. The element
// in front may also be something inside the control, such as its own content.
bool uncovered(control& target) {
  const element* front = element_at(target.screen_bounds().center());
  return front != nullptr && front->object().is_within(target.object());
}

control* find_shortcut(element& branch, key code) {
  const std::vector<element*>& within = branch.children();
  // Children come before their parent and later siblings before earlier ones, so the frontmost
  // match wins.
  for (auto child = within.rbegin(); child != within.rend(); ++child) {
    if (control* found = find_shortcut(**child, code)) {
      return found;
    }
  }
  control* candidate = usable_control(&branch);
  const bool bound = candidate != nullptr && std::ranges::count(candidate->shortcuts, code) > 0;
  return bound && uncovered(*candidate) ? candidate : nullptr;
}

control* find_shortcut(key code) {
  const std::vector<canvas*> all = canvases();
  for (auto layer = all.rbegin(); layer != all.rend(); ++layer) {
    if (control* found = find_shortcut(**layer, code)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace

void input_router::begin_frame() {
  for (const input_event& next : input().events()) {
    std::visit([this](const auto& event) { handle(event); }, next);
  }
  // After the events, so that a key released in this frame is no longer waiting.
  take_up_waiting_keys();
}

// A key that went down while its control was covered or not yet shown has no second press to come,
// only repeats: the control takes it up as soon as it can be reached, as a finger still on the
// glass would, and lets go when the key comes up.
void input_router::take_up_waiting_keys() {
  if (focus_ != nullptr) {
    return;
  }
  for (auto waiting = waiting_keys_.begin(); waiting != waiting_keys_.end();) {
    control*& held = held_by_key_[*waiting];
    control* target = held == nullptr ? find_shortcut(*waiting) : nullptr;
    if (target != nullptr) {
      hold(held, *target, target->screen_bounds().center());
    }
    // Read again after `hold`, because a press handler may have let go of the control; the key
    // then goes on waiting.
    waiting = held != nullptr ? waiting_keys_.erase(waiting) : std::next(waiting);
  }
}

void input_router::set_focus(input_field* field) {
  focus_ = field;
  input().wants_text = field != nullptr;
}

void input_router::let_go_of(control& target) {
  if (focus_ == &target) {
    set_focus(nullptr);
  }
  for (auto& [id, pointer] : pointers_) {
    // Cleared as well, or a later move could start a drag from a control that has been let go.
    if (pointer.origin == &target) {
      pointer.origin = nullptr;
    }
    if (pointer.held == &target) {
      // Listeners still hear `released`, but no tap follows.
      release(pointer.held, false);
    }
    if (pointer.hovered == &target) {
      hover(pointer, nullptr);
    }
  }
  for (auto& [code, held] : held_by_key_) {
    if (held == &target) {
      release(held, false);
    }
  }
}

void input_router::handle(const pointer_event& event) {
  pointer_state& pointer = pointers_[event.id];
  // The old position is kept for `move`, which reports the distance since the last event.
  const vec2 previous = std::exchange(pointer.position, event.position);
  element* hit = element_at(event.position);
  hover(pointer, usable_control(hit));

  if (event.phase == pointer_phase::down) {
    press(pointer, hit);
  } else if (event.phase == pointer_phase::move) {
    move(event.id, pointer, previous);
  } else {
    const bool lifted = event.phase == pointer_phase::up;
    pointer.origin = nullptr;
    // A tap needs a real lift, no drag, and the very element that was pressed still in front under
    // the pointer.
    release(pointer.held, lifted && !pointer.dragging && pointer.held == hit);
    // A lifted mouse goes on hovering, whereas a finger is gone. `pointer` refers into the map and
    // must not be used after the erase.
    if (event.id != mouse_pointer || !lifted) {
      hover(pointer, nullptr);
      pointers_.erase(event.id);
    }
  }
}

void input_router::press(pointer_state& pointer, element* hit) {
  // Ends a press that is still open, so that its holder count does not stay raised.
  release(pointer.held, false);
  if (hit != focus_) {
    set_focus(nullptr);
  }
  pointer.start = pointer.position;
  pointer.dragging = false;
  // The origin may lie further out than the hit element, so a drag can begin on something that
  // takes no press itself.
  pointer.origin = find_outward(hit, [](control&) { return true; });
  if (control* target = usable_control(hit)) {
    hold(pointer.held, *target, pointer.position);
  }
}

void input_router::move(int id, pointer_state& pointer, vec2 previous) {
  if (!pointer.dragging) {
    if (!start_drag(pointer)) {
      return;
    }
    // The first drag includes the travel up to the threshold. At scale 1, a press at x = 100 that
    // moves to 105 and then 110 reports nothing, then a delta of 10.
    previous = pointer.start;
  }
  if (control* target = pointer.held) {
    const drag motion{id, pointer.start, pointer.position, pointer.position - previous};
    target->handle_drag(motion);
    target->dragged.raise(motion);
  }
}

bool input_router::start_drag(pointer_state& pointer) {
  const vec2 travel = pointer.position - pointer.start;
  // The threshold is scaled to pixels: at scale 1.5 it is 12.
  if (glm::length(travel) < drag_threshold * canvas::scale()) {
    return false;
  }
  control* taker =
      find_outward(pointer.origin, [travel](control& next) { return next.wants_drag(travel); });
  if (taker != nullptr && taker != pointer.held) {
    // The drag passes to an outer control, so the pressed one is released without a tap. Its
    // handlers may disable the taker, hence the test that follows.
    release(pointer.held, false);
    if (usable(taker)) {
      hold(pointer.held, *taker, pointer.start);
    }
  }
  // With no taker the press can still end in a tap, and the next move asks again.
  pointer.dragging = taker != nullptr;
  return pointer.dragging;
}

void input_router::hover(pointer_state& pointer, control* target) {
  if (target == pointer.hovered) {
    return;
  }
  // The slot is emptied before `exited` is raised, so a handler that calls `let_go_of` does not
  // count this pointer out twice.
  if (control* left = std::exchange(pointer.hovered, nullptr); left && --left->hoverers_ == 0) {
    left->exited.raise();
  }
  if (usable(target)) {
    pointer.hovered = target;
    if (++target->hoverers_ == 1) {
      target->entered.raise();
    }
  }
}

void input_router::hold(control*& slot, control& target, vec2 pixel) {
  // Filled before the handlers run, so that `let_go_of` can find this press and end it from within
  // them.
  slot = &target;
  if (++target.holders_ == 1) {
    target.handle_press(pixel);
    target.pressed.raise();
  }
}

void input_router::release(control*& slot, bool tap) {
  control* target = std::exchange(slot, nullptr);
  // While another finger or key holds the control, nothing is raised. The last one to let go
  // decides whether it was a tap.
  if (target == nullptr || --target->holders_ > 0) {
    return;
  }
  target->handle_release();
  target->released.raise();
  if (tap && usable(target)) {
    if (target->audible) {
      tap_feedback.raise();
    }
    target->handle_tap();
    target->tapped.raise();
  }
}

void input_router::handle(const wheel_event& event) {
  // The test does the work here: each control outward is handed the turn until one reports that it
  // used it.
  find_outward(element_at(input().mouse_position()),
               [&event](control& next) { return next.handle_wheel(event.notches); });
}

void input_router::handle(const key_event& event) {
  control*& held = held_by_key_[event.code];
  if (!event.down) {
    waiting_keys_.erase(event.code);
    // A key taps only if its control can still be reached when the key comes up.
    release(held, held != nullptr && uncovered(*held));
  } else if (focus_ != nullptr) {
    focus_->press_key(event.code);
  } else if (!event.repeat && held == nullptr) {
    if (control* target = find_shortcut(event.code)) {
      hold(held, *target, target->screen_bounds().center());
    } else {
      waiting_keys_.insert(event.code);
    }
  }
}

void input_router::handle(const text_event& event) {
  if (focus_ != nullptr) {
    focus_->type(event.text);
  }
}

}  // namespace kelvara::engine::ui
