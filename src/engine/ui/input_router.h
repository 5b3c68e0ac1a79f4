#pragma once

#include <map>
#include <set>

#include "engine/core/system.h"
#include "engine/ui/control.h"

namespace kelvara::engine::ui {

class input_field;

/// Takes each frame's pointers, wheel, keys and text to the controls that they are meant for.
class input_router : public system {
 public:
  event<> tap_feedback;

  void begin_frame() override;

  input_field* focus() const { return focus_; }
  void set_focus(input_field* field);
  /// Ends every press, hover and focus that a control has.
  void let_go_of(control& target);

 private:
  struct pointer_state {
    vec2 start;
    vec2 position;
    control* hovered = nullptr;
    control* held = nullptr;
    /// The innermost control under the press, from which a drag looks outward for a taker.
    control* origin = nullptr;
    bool dragging = false;
  };

  void handle(const pointer_event& event);
  void handle(const wheel_event& event);
  void handle(const key_event& event);
  void handle(const text_event& event);

  void press(pointer_state& pointer, element* hit);
  void move(int id, pointer_state& pointer, vec2 previous);
  bool start_drag(pointer_state& pointer);
  static void hover(pointer_state& pointer, control* target);
  static void hold(control*& slot, control& target, vec2 pixel);
  void release(control*& slot, bool tap);
  void take_up_waiting_keys();

  // Handlers may call `let_go_of` at any moment, so entries are emptied but never erased there.
  std::map<int, pointer_state> pointers_;
  std::map<key, control*> held_by_key_;
  /// Keys held down that found no control to press yet.
  std::set<key> waiting_keys_;
  input_field* focus_ = nullptr;
};

}  // namespace kelvara::engine::ui
