/*
 * Builds the plain pieces of the interface, such as rows, text, icons, badges and stat lines. A
 * builder adds a child to the given parent, chains layout and style calls onto it and returns a
 * reference, so the caller can go on adjusting it. Larger pieces are put together from smaller
 * ones, as a header is from a row, a text and a divider. The view structs point to their inner
 * labels and icons, so that values can change after building. The text_growth component does its
 * work later, on updates.
 */
#include "scenes/theme/basics.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace kelvara::theme {
namespace {

constexpr float badge_height = 28;
constexpr float chip_height = 40;

/// Dark lettering on light grounds, and light on dark.
color ink_on(color ground) {
  // Green weighs most, as it looks brightest to the eye. Pure green gives 0.6, above the 0.56
  // limit, and gets ink; pure red gives 0.3 and gets the light text colour. Alpha plays no part.
  const float lightness = 0.3f * ground.r + 0.6f * ground.g + 0.1f * ground.b;
  return lightness > 0.56f ? palette::ink : palette::text;
}

/// Resizes its element whenever the text's growth over the design changes.
class text_growth : public component {
 public:
  text_growth(ui::element& target, vec2 design_size) : target_(&target), design_(design_size) {}

  void on_update() override {
    // At a scale of 0.8 the growth is 1.25, so a design width of 200 becomes 250. The cap at 1
    // keeps a canvas above full scale from shrinking the element below its design size.
    const float growth = 1 / std::min(ui::canvas::scale(), 1.0f);
    if (growth == growth_) {
      return;
    }
    growth_ = growth;
    // Sizes come from the design size, not the current one, so repeated changes do not add up.
    if (design_.x > 0) {
      target_->width(design_.x * growth);
    }
    if (design_.y > 0) {
      target_->height(design_.y * growth);
    }
  }

 private:
  ui::element* target_;
  vec2 design_;
  // Growth is at least 1 for a positive scale, so 0 never matches and the first update sets the
  // size.
  float growth_ = 0;
};

}  // namespace

ui::element& grows_with_text(ui::element& target, vec2 design_size) {
  target.object().add<text_growth>(target, design_size);
  return target;
}

ui::element& row(ui::parent parent, float between) {
  return ui::add(parent, "row").row(between);
}

ui::element& column(ui::parent parent, float between) {
  return ui::add(parent, "column").column(between);
}

ui::element& grid(ui::parent parent, int columns, float between) {
  return ui::add(parent, "grid").grid(columns, between);
}

ui::element& spacer(ui::parent parent) {
  return ui::add(parent, "spacer").grow();
}

ui::element& card(ui::parent parent) {
  return ui::add(parent, "card").column(gap).padding(spacing).background(shapes::card);
}

ui::element& divider(ui::parent parent) {
  return ui::add(parent, "divider").height(1).background(palette::line);
}

ui::label& text(ui::parent parent, std::string words, const ui::text_style& style) {
  return ui::add<ui::label>(parent, "text", std::move(words), style);
}

ui::label& paragraph(ui::parent parent, std::string words, const ui::text_style& style) {
  return text(parent, std::move(words), style).wrap();
}

ui::label& header(ui::parent parent, std::string words) {
  auto& line = row(parent).named("header").height(32);
  ui::add(line, "accent").size(9, 16).background(shapes::blade(palette::water).rounded(1));
  auto& name = text(line, std::move(words), styles::heading.sized(24));
  // Growing in the row, the thin line fills the width that the title leaves.
  divider(line).grow();
  return name;
}

ui::image& icon(ui::parent parent, std::string_view sprite, float size, color tint) {
  return ui::add<ui::image>(parent, "icon", sprite).size(size).set_color(tint);
}

ui::image& picture(ui::parent parent, std::string_view sprite) {
  return ui::add<ui::image>(parent, "picture", sprite);
}

ui::image& swatch(ui::parent parent, color shown, float size) {
  auto& patch = ui::add<ui::image>(parent, "swatch").size(size).set_color(shown);
  // White leaves the tint from set_color as it is, so the patch shows the colour asked for.
  patch.background(shapes::card.filled(engine::colors::white));
  // The rim is a child, so that it is not tinted and shows around a dark colour.
  const ui::shape_style rim = shapes::card.filled(engine::colors::clear);
  ui::add(patch, "rim").fill().background(rim.outlined(1, palette::text.with_alpha(0.3f)));
  return patch;
}

ui::ring& spinner(ui::parent parent, float size) {
  auto& ring = ui::add<ui::ring>(parent, "spinner").size(size);
  ring.thickness = size / 9;
  ring.color = palette::water;
  ring.track = palette::line;
  ring.fill_amount = 0.3f;
  ring.spin = 400;
  return ring;
}

ui::label& badge(ui::parent parent, std::string words, color fill) {
  return text(parent, std::move(words), styles::heading.sized(22).colored(ink_on(fill)))
      .named("badge")
      .centered()
      .height(badge_height)
      .padding({14, 0})
      .background(shapes::blade(fill));
}

ui::label& key_hint(ui::parent parent, std::string key_name) {
  const ui::shape_style cap = shapes::well.outlined(1, palette::text.with_alpha(0.35f));
  // The touch screen flag is read once, here, so a hint already built does not follow a later
  // change of the flag.
  return text(parent, std::move(key_name), styles::caption.colored(palette::text))
      .named("key_hint")
      .centered()
      .height(badge_height)
      .padding({gap, 0})
      .background(cap)
      .show(!engine::world::current().device.touch_screen);
}

chip_view& chip(ui::parent parent, std::string_view sprite, std::string value, color tint) {
  auto& view = ui::add<chip_view>(parent, "chip").row(gap).height(chip_height).padding({18, 0});
  view.justify(align::center);
  view.background(shapes::blade(palette::ink.with_alpha(0.8f)).outlined(1, palette::line));
  // Without a sprite the icon is still made, just hidden, so view.icon points to an image either
  // way.
  view.icon = &icon(view, sprite, 24, tint).show(!sprite.empty());
  view.value = &text(view, std::move(value), styles::number);
  return view;
}

stat_view& stat(ui::parent parent, std::string title, std::string value) {
  auto& view = ui::add<stat_view>(parent, "stat").column(2);
  view.title = &text(view, std::move(title), styles::caption);
  view.value = &text(view, std::move(value), styles::title);
  return view;
}

// Shares stat_view with stat, so code that updates the value works with either layout. The growing
// title pushes the value to the right edge.
stat_view& value_row(ui::parent parent, std::string title, std::string value) {
  auto& view = ui::add<stat_view>(parent, "value_row").row(gap).height(32);
  view.title = &text(view, std::move(title), styles::body.colored(palette::muted)).grow();
  view.value = &text(view, std::move(value), styles::number.sized(18)).right_aligned();
  return view;
}

ui::element& empty_state(ui::parent parent, std::string_view sprite, std::string words) {
  auto& group = column(parent, spacing).named("empty").grow().justify(align::center);
  icon(group, sprite, 72, palette::muted.with_alpha(0.5f));
  paragraph(group, std::move(words), styles::body.colored(palette::muted)).centered();
  return group;
}

}  // namespace kelvara::theme
