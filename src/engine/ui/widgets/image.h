#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/element.h"
#include "engine/ui/sprite.h"

namespace kelvara::engine::ui {

/// How a picture meets a rectangle of another shape.
enum class picture_fit { contain, cover, stretch };

/// The side that a partly filled image grows from, or round like a clock's hand.
enum class fill_from { left, right, bottom, top, clockwise, anticlockwise };

/// A tinted sprite. With no sprite, the tint and the fill apply to its background shape instead,
/// which makes it a bar, a lamp or a swatch.
class image : public chained<image, element> {
 public:
  image() = default;
  explicit image(std::string_view sprite_name);

  const ui::sprite* sprite() const { return sprite_; }
  image& set_sprite(const ui::sprite* picture);
  /// An empty name clears it; an unknown one is logged as an error and clears it too.
  image& set_sprite(std::string_view name);
  /// Shows a picture that is made at run time, stretched, in place of a sprite.
  image& set_texture(std::shared_ptr<const texture> picture) { return set(texture_, picture); }

  engine::color color() const { return color_; }
  image& set_color(engine::color tint) { return set(color_, tint); }

  image& fit(picture_fit how) { return set(fit_, how); }
  /// Stretches the middle only, leaving borders of these sizes as they are.
  image& sliced(const insets& borders) { return set(borders_, borders); }

  float fill_amount() const { return fill_amount_; }
  /// Clamped to 0..1.
  image& set_fill_amount(float amount) { return set(fill_amount_, clamp01(amount)); }
  /// A radial fill begins at `start_degrees`, clockwise from straight up.
  image& fills(fill_from origin, float start_degrees = 0);

 protected:
  vec2 content_size(float width) override;
  void paint(painter& brush, const box& area) override;

 private:
  bool radial() const;
  box filled_part(const box& area) const;
  void paint_sprite(painter& brush, const box& area) const;
  void paint_sliced(painter& brush, const box& area) const;
  void paint_sector(painter& brush, const box& area) const;

  const ui::sprite* sprite_ = nullptr;
  std::shared_ptr<const texture> texture_;
  engine::color color_ = colors::white;
  picture_fit fit_ = picture_fit::contain;
  std::optional<insets> borders_;
  float fill_amount_ = 1;
  fill_from fill_from_ = fill_from::left;
  float fill_start_ = 0;
};

}  // namespace kelvara::engine::ui
