#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/core/input.h"
#include "engine/ui/element.h"

namespace kelvara::engine::ui {

/// A finger, or the mouse with its button down, moving over a control. All in screen pixels.
struct drag {
  int pointer = mouse_pointer;
  vec2 start;
  vec2 position;
  vec2 delta;
};

/// The setters that every control has, besides those of `chained`.
template <typename Self, typename Base>
class chained_control : public chained<Self, Base> {
 public:
  using chained<Self, Base>::chained;
  using action = std::function<void()>;

  Self& on_tap(action call) { return listen(this->self().tapped, std::move(call)); }
  Self& on_press(action call) { return listen(this->self().pressed, std::move(call)); }
  Self& on_release(action call) { return listen(this->self().released, std::move(call)); }
  Self& on_enter(action call) { return listen(this->self().entered, std::move(call)); }
  Self& on_exit(action call) { return listen(this->self().exited, std::move(call)); }
  Self& on_drag(std::function<void(const drag&)> call) {
    return listen(this->self().dragged, std::move(call));
  }
  /// A key that presses and releases the control, while nothing covers it. There may be several.
  Self& shortcut(key code) {
    this->self().shortcuts.push_back(code);
    return this->self();
  }
  /// Leaves out the usual tap sound, for a control whose action makes its own.
  Self& silent() { return this->set(this->self().audible, false); }

 protected:
  template <typename Event, typename Call>
  Self& listen(Event& source, Call call) {
    source.listen(std::move(call));
    return this->self();
  }
};

/// An element that answers pointers. By itself it is an invisible touch or drag area.
class control : public chained_control<control, element> {
 public:
  control() { blocks_input = true; }

  event<> pressed;
  /// Follows every press: also when the pointer has left, or the control is hidden or disabled.
  event<> released;
  /// Follows `released` when the pointer was still on the control.
  event<> tapped;
  /// A pointer came onto it, pressed or not; and the last one left or was lifted.
  event<> entered;
  event<> exited;
  event<const drag&> dragged;
  event<float> wheel_turned;

  std::vector<key> shortcuts;
  bool audible = false;

  /// A control that is not interactable still blocks what lies behind it.
  bool interactable() const { return interactable_; }
  void set_interactable(bool on);
  bool held() const { return holders_ > 0; }
  bool hovered() const { return hoverers_ > 0; }

  void on_disable() override;

 protected:
  friend class input_router;

  // What widgets override. Each runs before the matching event is raised.
  virtual void handle_press(vec2 /*pixel*/) {}
  virtual void handle_drag(const drag& /*motion*/) {}
  virtual void handle_release() {}
  virtual void handle_tap() {}
  /// A drag or a turn of the wheel that a control has no use for goes to the controls around it.
  virtual bool wants_drag(vec2 /*travel*/) { return !dragged.empty(); }
  virtual bool handle_wheel(float notches);

 private:
  bool interactable_ = true;
  int holders_ = 0;
  int hoverers_ = 0;
};

/// Raised for every tap on an audible control: the place to hang the tap sound.
event<>& tap_feedback();

}  // namespace kelvara::engine::ui
