/*
 * Has the router drop a control that is disabled or made non-interactable, and offers wheel turns
 * to listeners.
 */
#include "engine/ui/control.h"

#include "engine/core/world.h"
#include "engine/ui/input_router.h"

namespace kelvara::engine::ui {

void control::set_interactable(bool on) {
  interactable_ = on;
  if (!on) {
    the<input_router>().let_go_of(*this);
  }
}

void control::on_disable() {
  element::on_disable();
  the<input_router>().let_go_of(*this);
}

bool control::handle_wheel(float notches) {
  wheel_turned.raise(notches);
  // With no listener the turn counts as unused, and the router tries the next control outward.
  return !wheel_turned.empty();
}

event<>& tap_feedback() {
  return the<input_router>().tap_feedback;
}

}  // namespace kelvara::engine::ui
