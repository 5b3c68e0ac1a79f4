/*
 * Draws a button's face and animates its response to the pointer. on_update moves the hover and
 * press amounts between 0 and 1, and paint and emphasis turn them into a tint and a slight
 * shrinking. The caption and icon are coloured by apply_ink, which must run whenever a different
 * face may show.
 */
#include "engine/ui/widgets/button.h"

#include "engine/core/clock.h"
#include "engine/ui/paint/painter.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/label.h"

namespace kelvara::engine::ui {
namespace {

constexpr float hover_seconds = 0.12f;
constexpr float spring_back_seconds = 0.14f;
constexpr float hover_light = 0.1f;
constexpr float press_shade = 0.24f;
constexpr float press_depth = 3;  // canvas units that the longer side gives way
constexpr float disabled_opacity = 0.5f;

}  // namespace

button& button::set_text(std::string text) {
  if (caption != nullptr) {
    // The text is tested here because the next line moves it away.
    caption->show(!text.empty());
    caption->set_text(std::move(text));
  }
  return *this;
}

button& button::set_look(const button_look& faces) {
  faces_ = faces;
  apply_ink();
  return *this;
}

button& button::set_selected(bool on) {
  if (std::exchange(selected_, on) != on) {
    apply_ink();
  }
  return *this;
}

const button_face& button::face() const {
  if (selected_ && faces_.selected) {
    return *faces_.selected;
  }
  // Selection wins over being disabled, and a missing face falls through to the next choice.
  return !interactable() && faces_.disabled ? *faces_.disabled : faces_.normal;
}

void button::apply_ink() {
  const color ink = face().ink;
  if (caption != nullptr) {
    caption->set_color(ink);
  }
  if (icon != nullptr) {
    icon->set_color(ink);
  }
}

void button::on_update() {
  const float elapsed = clock().real_delta_time();
  hover_ = move_towards(hover_, hovered() ? 1 : 0, elapsed / hover_seconds);
  // A press shows at once and only its release is eased, so even a short click is visible.
  press_ = held() ? 1 : move_towards(press_, 0, elapsed / spring_back_seconds);
  if (std::exchange(inked_as_interactable_, interactable()) != interactable()) {
    apply_ink();
  }
}

void button::paint(painter& brush, const box& area) {
  const shape_style& shape = look.background ? *look.background : face().shape;
  brush.shape(area, shape);

  // The veil repeats the face's shape with only a fill, and pressing replaces the hover tint. Half
  // a press gives black at an alpha of 0.12.
  shape_style veil = shape.filled(press_ > 0 ? colors::black.with_alpha(press_shade * press_)
                                             : colors::white.with_alpha(hover_light * hover_));
  veil.outline_width = 0;
  veil.shadow_size = 0;
  if (veil.fill.a > 0) {
    brush.shape(area, veil);
  }
}

float button::emphasis() const {
  const vec2 size = arranged_bounds().size();
  // A side of 120 gives 0.975, a loss of 3 units. Sides under 24 count as 24, so the factor never
  // drops below 0.875.
  return 1 - press_ * press_depth / std::max({size.x, size.y, press_depth * 8});
}

float button::content_opacity() const {
  return interactable() || selected_ ? 1 : disabled_opacity;
}

}  // namespace kelvara::engine::ui
