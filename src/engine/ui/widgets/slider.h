#pragma once

#include "engine/ui/control.h"

namespace kelvara::engine::ui {

struct slider_look {
  float track_thickness = 8;
  vec2 knob_size{20, 32};
  shape_style track;
  shape_style filled;
  shape_style knob;
};

/// Picks a number in a range. It stands upright when it is taller than it is wide.
class slider : public chained_control<slider, control> {
 public:
  explicit slider(const slider_look& style = {}) : style_(style) {}

  /// Raised whenever the value changes, whether by the player or by the setters below.
  event<float> changed;
  /// Also raised by `set_value_silently`: for a read-out.
  event<float> value_shown;
  slider& on_change(std::function<void(float)> call) { return listen(changed, std::move(call)); }

  float value() const { return value_; }
  float min() const { return min_; }
  float max() const { return max_; }
  /// Keeps the value in the range, rounded when `whole_numbers` is on.
  slider& set_value(float value);
  slider& set_value_silently(float value);
  slider& range(float min, float max);
  slider& whole_numbers(bool on = true);

 protected:
  vec2 content_size(float width) override;
  void paint(painter& brush, const box& area) override;
  void handle_press(vec2 pixel) override;
  void handle_drag(const drag& motion) override;
  void handle_tap() override;
  bool wants_drag(vec2 travel) override;

 private:
  /// The line along which the middle of the knob runs.
  box travel_of(const box& area) const;
  void move_to(vec2 pixel);

  slider_look style_;
  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool whole_numbers_ = false;
  vec2 pressed_at_;
};

}  // namespace kelvara::engine::ui
