#include "engine/ui/widgets/label.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/paint/painter.h"
#include "engine/ui/paint/shape_style.h"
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

/// A tag is short: a longer bracket is part of the text.
constexpr std::size_t longest_tag = 40;
/// Around a chip's words, and between the chip and the text, in parts of the text's size.
constexpr float chip_padding = 0.35f;
constexpr float chip_gap = 0.4f;
constexpr float chip_corner = 0.3f;
/// A chip's words are a little smaller than the text, so that the chip is no taller than a line.
constexpr float chip_text_scale = 0.8f;
/// A line's height, in parts of the text's size.
constexpr float first_line_of_size = 1.3f;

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

label& label::tag_chip(engine::color fill, engine::color ink) {
  chip_ = fill;
  chip_ink_ = ink;
  return reshape();
}

std::optional<label::tagged> label::tag_of(const std::string& text) const {
  if (!chip_ || !text.starts_with('[')) {
    return {};
  }
  const std::size_t close = text.find(']');
  if (close == std::string::npos || close < 2 || close > longest_tag) {
    return {};
  }
  std::size_t rest = close + 1;
  if (rest < text.size() && text[rest] == ':') {
    ++rest;
  }
  while (rest < text.size() && text[rest] == ' ') {
    ++rest;
  }
  return tagged{text.substr(1, close - 1), text.substr(rest)};
}

float label::chip_width() {
  if (!tag_block_) {
    return 0;
  }
  const float size = drawn_style().size;
  return tag_block_->measure().x + 2 * chip_padding * size + chip_gap * size;
}

label& label::reshape() {
  form_ = 0;
  block_.reset();
  tag_block_.reset();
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
    const std::string& form = form_ == 0 ? text_ : shorter_forms_[form_ - 1];
    const std::optional<tagged> tag = tag_of(form);
    block_.emplace(tag ? tag->words : form, drawn_style(), markup_);
    tag_block_.reset();
    if (tag) {
      tag_block_.emplace(tag->tag, drawn_style().sized(drawn_style().size * chip_text_scale),
                         markup::plain);
    }
  }
  return *block_;
}

vec2 label::content_size(float width) {
  const float wrap_width = bounds_.wrap ? width : unlimited;
  // The room asked for is always that of the whole text.
  if (form_ != 0) {
    const std::optional<tagged> tag = tag_of(text_);
    vec2 whole = text_block(tag ? tag->words : text_, drawn_style(), markup_).measure(wrap_width);
    if (tag) {
      whole.x += chip_width();
    }
    return whole;
  }
  const text_block& words = block();
  const float chip = chip_width();
  vec2 whole = words.measure(wrap_width - chip);
  whole.x += chip;
  if (tag_block_) {
    whole.y = std::max(whole.y, drawn_style().size);
  }
  return whole;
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
  const auto lay_out = [&] {
    text_bounds words = bounds_;
    const text_block& shaped = block();
    words.room.x = std::max(room.x - chip_width(), 0.0f);
    laid_out_ = shaped.lay_out(words);
  };
  lay_out();
  while (laid_out_->shortened && form_ < shorter_forms_.size()) {
    ++form_;
    block_.reset();
    lay_out();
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
  const float chip = chip_width();
  const vec2 slack = inside.size() - laid_out_->size - vec2{chip, 0};
  const vec2 offset{slack.x * fraction(bounds_.lines), -slack.y * fraction(vertical_)};
  const vec2 top_left = inside.at(anchor::top_left) + offset;
  if (tag_block_) {
    const text_style style = drawn_style();
    const text_layout tag = tag_block_->lay_out();
    const float padding = chip_padding * style.size;
    // The chip is centred on the first line of the words, or alone on the label's middle.
    const float first_line = std::min(laid_out_->size.y, style.size * first_line_of_size);
    const float middle = top_left.y - first_line / 2;
    const box pill = box::around({top_left.x + (chip - chip_gap * style.size) / 2, middle},
                                 {tag.size.x + 2 * padding, tag.size.y + padding});
    brush.shape(pill, shape_style{}.filled(*chip_).rounded(chip_corner * style.size));
    brush.text(tag, {pill.min.x + padding, pill.max.y - padding / 2},
               style.sized(style.size * chip_text_scale).colored(chip_ink_));
  }
  brush.text(*laid_out_, top_left + vec2{chip, 0}, drawn_style());
}

}  // namespace kelvara::engine::ui
