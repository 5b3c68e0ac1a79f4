/*
 * Edits and paints one line of text around a caret kept as a byte offset, which moves by whole
 * characters. Typed text and keys arrive through private methods open to the input router, and
 * they raise `changed` when the text changes. Painting updates the scroll from the caret, and a
 * press reads that scroll back to find the character under it.
 */
#include "engine/ui/widgets/input_field.h"

#include <cctype>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/input_router.h"
#include "engine/ui/paint/painter.h"
#include "engine/ui/text/utf8.h"

namespace kelvara::engine::ui {
namespace {

constexpr float caret_width = 2;
constexpr double blink_seconds = 1;
constexpr float least_ems_of_width = 8;

}  // namespace

input_field& input_field::set_text(std::string text) {
  text_ = std::move(text);
  // The old offset could lie past the end of the new text or inside one of its characters, so the
  // caret moves to the end.
  return set(caret_, text_.size());
}

bool input_field::focused() const {
  return the<input_router>().focus() == this;
}

void input_field::focus() {
  world::current().settle();
  if (live() && interactable()) {
    the<input_router>().set_focus(this);
  }
}

namespace {

/// One dot for each character of a masked text.
std::string dots_for(std::string_view text) {
  std::string dots;
  for (std::size_t at = 0; at < text.size(); at = next_character(text, at)) {
    dots += "\u2022";
  }
  return dots;
}

}  // namespace

std::string input_field::shown_text() const {
  if (text_.empty()) {
    return placeholder_;
  }
  return masked_ ? dots_for(text_) : text_;
}

float input_field::width_up_to(std::size_t offset) const {
  // Cut first and masked afterwards, because offsets count the bytes of the real text, while a dot
  // takes three bytes whatever it stands for.
  const std::string_view before = std::string_view(text_).substr(0, offset);
  const std::string painted = masked_ ? dots_for(before) : std::string(before);
  return text_block(painted, style_.text, markup::plain).measure().x;
}

void input_field::handle_press(vec2 pixel) {
  focus();
  // Undoes the placing done in `paint`, giving a distance from the start of the text.
  const float x = screen_to_local(pixel).x - bounds().min.x - style_.padding + scroll_;
  caret_ = 0;
  while (caret_ < text_.size()) {
    const std::size_t next = next_character(text_, caret_);
    // The nearer edge wins: on a character from 20 to 30, a press at 24 puts the caret before it
    // and one at 26 after it. A press beyond the text leaves the caret at the end.
    if (x < (width_up_to(caret_) + width_up_to(next)) / 2) {
      break;
    }
    caret_ = next;
  }
}

bool input_field::accepts(std::string_view character) const {
  // Only the first byte is judged. The cast matters because the <cctype> functions are undefined
  // for negative values other than EOF.
  const auto lead = static_cast<unsigned char>(character.front());
  switch (filter_) {
    case input_filter::digits:
      return std::isdigit(lead) != 0;
    case input_filter::decimal:
      return std::isdigit(lead) != 0 || (lead == '.' && text_.find('.') == std::string::npos);
    case input_filter::letters_and_digits:
      return std::isalnum(lead) != 0;
    default:
      return std::iscntrl(lead) == 0;
  }
}

void input_field::type(std::string_view typed) {
  const std::size_t size_before = text_.size();
  for (std::size_t at = 0; at < typed.size(); at = next_character(typed, at)) {
    const std::string_view character = typed.substr(at, next_character(typed, at) - at);
    // Tested against the text as it grows, so "1.2.3" typed into an empty decimal field becomes
    // "1.23", and input that is too long is taken until the field is full.
    if (accepts(character) && count_characters(text_) < max_length_) {
      text_.insert(caret_, character);
      caret_ += character.size();
    }
  }
  if (text_.size() != size_before) {
    // Raised once for the whole input, with a copy, so a listener may set the text without
    // altering the string it is reading.
    changed.raise(std::string(text_));
  }
}

void input_field::erase(std::size_t from, std::size_t to) {
  if (from < to) {
    text_.erase(from, to - from);
    // Right for both keys: backspace passes the character before the caret, and delete the one
    // after it.
    caret_ = from;
    changed.raise(std::string(text_));
  }
}

void input_field::press_key(key code) {
  switch (code) {
    case key::backspace:
      erase(previous_character(text_, caret_), caret_);
      break;
    case key::del:
      erase(caret_, next_character(text_, caret_));
      break;
    case key::left:
      caret_ = previous_character(text_, caret_);
      break;
    case key::right:
      caret_ = next_character(text_, caret_);
      break;
    case key::home:
      caret_ = 0;
      break;
    case key::end:
      caret_ = text_.size();
      break;
    case key::escape:
      the<input_router>().set_focus(nullptr);
      break;
    case key::enter:
      // Focus is dropped first, so a listener that focuses a field again is not undone.
      the<input_router>().set_focus(nullptr);
      submitted.raise(std::string(text_));
      break;
    default:
      break;
  }
}

vec2 input_field::content_size(float /*width*/) {
  // Independent of the text, so the field does not grow with typing: size 20 and padding 16 ask
  // for 192 by 52.
  return vec2{least_ems_of_width, 1} * style_.text.size + 2 * style_.padding;
}

void input_field::paint(painter& brush, const box& area) {
  const bool editing = focused();
  brush.shape(area, editing ? style_.focused : style_.idle);

  const box inside = area.inset({style_.padding, 0});
  const float caret_x = width_up_to(caret_);
  const float overflow = std::max(width_up_to(text_.size()) - inside.width(), 0.0f);
  // Scrolls just enough to show the caret, without blank room after the text. With 100 of room,
  // 250 of text and the caret at 180, a scroll of 0 becomes 80; the most it could be is 150.
  scroll_ = std::min({std::max(scroll_, caret_x - inside.width()), caret_x, overflow});
  const vec2 start = inside.at(anchor::left) - vec2{scroll_, 0};

  // Widened by the caret's width, so that a caret at either edge is not cut.
  painter window = brush.clipped_to(inside.inset(-caret_width));
  const text_style style = text_.empty() ? style_.text.colored(style_.placeholder) : style_.text;
  const text_layout words = text_block(shown_text(), style, markup::plain).lay_out();
  window.text(words, start + vec2{0, words.size.y / 2}, style);
  if (editing && std::fmod(clock().real_time(), blink_seconds) < blink_seconds * 0.6) {
    window.rectangle(box::around(start + vec2{caret_x, 0}, {caret_width, style.size * 1.2f}),
                     style_.caret);
  }
}

}  // namespace kelvara::engine::ui
