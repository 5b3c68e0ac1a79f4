#pragma once

#include "engine/ui/control.h"

namespace kelvara::engine::ui {

struct toggle_look {
  vec2 size{64, 32};
  shape_style off;
  shape_style on;
  shape_style knob;
};

/// An on-off switch. The switch is drawn at the element's right edge and the whole element takes
/// the tap, so a caption may be put inside it.
class toggle : public chained_control<toggle, control> {
 public:
  explicit toggle(const toggle_look& style = {}) : style_(style) { audible = true; }

  event<bool> changed;
  toggle& on_change(std::function<void(bool)> call) { return listen(changed, std::move(call)); }

  bool is_on() const { return on_; }
  /// Raises `changed` when it differs.
  toggle& set_on(bool on);
  toggle& set_on_silently(bool on);

  void on_update() override;

 protected:
  vec2 content_size(float /*width*/) override { return style_.size; }
  void paint(painter& brush, const box& area) override;
  void handle_tap() override { set_on(!on_); }

 private:
  toggle_look style_;
  bool on_ = false;
  float knob_ = 0;
};

}  // namespace kelvara::engine::ui
