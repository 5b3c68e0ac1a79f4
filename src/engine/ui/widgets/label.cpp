#include "engine/ui/widgets/label.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/paint/painter.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/rich_text.h"

namespace kelvara::engine::ui {
namespace {

/// No text is drawn smaller than this on the screen, however small the window.
constexpr float least_legible_pixels = 16;

/// The least size in canvas units that still reaches the screen at a legible size: in a window
/// smaller than the design, every canvas unit is less than a pixel.
float least_legible_size() {
  return least_legible_pixels / std::min(canvas::scale(), 1.0f);
}

}  // namespace

label::label(std::string text, const text_style& style)
    : text_(std::move(text)), style_(with_lasting_names(style)) {}

std::string label::shown_text() const {
  return markup_ == markup::rich ? strip_tags(text_) : text_;
}

label& label::set_text(std::string text) {
  if (text == text_) {
    return *this;
  }
  text_ = std::move(text);
  shorter_forms_.clear();
  return reshape();
}

label& label::shorter_forms(std::vector<std::string> forms) {
  shorter_forms_ = std::move(forms);
  return reshape();
}

label& label::set_style(const text_style& style) {
  style_ = with_lasting_names(style);
  return reshape();
}

label& label::align_text(align across, align down) {
  bounds_.lines = across;
  vertical_ = down;
  return reshape();
}

label& label::wrap(bool on) {
  bounds_.wrap = on;
  return reshape();
}

label& label::plain() {
  markup_ = markup::plain;
  return reshape();
}

label& label::reshape() {
  form_ = 0;
  block_.reset();
  laid_out_.reset();
  invalidate_layout();
  return *this;
}

text_style label::drawn_style() const {
  return style_.sized(std::max(style_.size, least_legible_size()));
}

const text_block& label::block() {
  const float least = least_legible_size();
  if (block_ && least != bounds_.smallest_size) {
    reshape();
  }
  if (!block_) {
    bounds_.smallest_size = least;
    block_.emplace(form_ == 0 ? text_ : shorter_forms_[form_ - 1], drawn_style(), markup_);
  }
  return *block_;
}

vec2 label::content_size(float width) {
  const float wrap_width = bounds_.wrap ? width : unlimited;
  // The room asked for is always that of the whole text.
  if (form_ != 0) {
    return text_block(text_, drawn_style(), markup_).measure(wrap_width);
  }
  return block().measure(wrap_width);
}

const text_layout& label::fitted(vec2 room) {
  if (laid_out_ && bounds_.room == room && bounds_.smallest_size == least_legible_size()) {
    return *laid_out_;
  }
  // A room that has grown may hold a longer form again: start from the whole text.
  if (form_ != 0) {
    form_ = 0;
    block_.reset();
  }
  bounds_.room = room;
  laid_out_ = block().lay_out(bounds_);
  while (laid_out_->shortened && form_ < shorter_forms_.size()) {
    ++form_;
    block_.reset();
    laid_out_ = block().lay_out(bounds_);
  }
  return *laid_out_;
}

std::string label::fitted_text() {
  fitted(bounds().inset(arranging().padding).size());
  const std::string& shown = form_ == 0 ? text_ : shorter_forms_[form_ - 1];
  return markup_ == markup::rich ? strip_tags(shown) : shown;
}

bool label::shortened() {
  return fitted(bounds().inset(arranging().padding).size()).shortened;
}

void label::paint(painter& brush, const box& area) {
  element::paint(brush, area);
  const box inside = area.inset(arranging().padding);
  fitted(inside.size());
  const vec2 slack = inside.size() - laid_out_->size;
  const vec2 offset{slack.x * fraction(bounds_.lines), -slack.y * fraction(vertical_)};
  brush.text(*laid_out_, inside.at(anchor::top_left) + offset, drawn_style());
}

}  // namespace kelvara::engine::ui
