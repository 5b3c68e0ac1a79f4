#pragma once

#include "engine/ui/control.h"

namespace kelvara::engine::ui {

/// A field of saturation and brightness above a strip of hues.
class color_picker : public chained_control<color_picker, control> {
 public:
  /// Raised by the player's picks only.
  event<engine::color> changed;
  color_picker& on_change(std::function<void(engine::color)> call) {
    return listen(changed, std::move(call));
  }

  /// Picking keeps the alpha that was last set.
  engine::color color() const { return color_; }
  color_picker& set_color(engine::color chosen);

 protected:
  vec2 content_size(float width) override;
  void paint(painter& brush, const box& area) override;
  void handle_press(vec2 pixel) override;
  void handle_drag(const drag& motion) override { pick(motion.position); }
  bool wants_drag(vec2 /*travel*/) override { return true; }

 private:
  void pick(vec2 pixel);

  engine::color color_ = colors::white;
  // Kept apart from the colour, because a grey has no hue to read back.
  float hue_ = 0;
  vec2 shade_{0, 1};
  bool picking_hue_ = false;
};

}  // namespace kelvara::engine::ui
