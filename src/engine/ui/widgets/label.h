#pragma once

#include <string>
#include <vector>

#include "engine/ui/element.h"
#include "engine/ui/text/text_block.h"

namespace kelvara::engine::ui {

/// A text, with the tags of `parse_rich_text`. It asks for the room that it needs; given less, it
/// shrinks a little and then ends in an ellipsis, so it is never clipped.
class label : public chained<label, element> {
 public:
  explicit label(std::string text = {}, const text_style& style = {});

  const std::string& text() const { return text_; }
  /// What the player reads: the text without its tags.
  std::string shown_text() const;
  label& set_text(std::string text);

  const text_style& style() const { return style_; }
  label& set_style(const text_style& style);
  engine::color color() const { return style_.color; }
  label& set_color(engine::color ink) { return set(style_.color, ink); }
  label& font_size(float size) { return set_style(style_.sized(size)); }

  /// By default text starts at the left and is centred vertically.
  label& align_text(align across, align down = align::center);
  label& centered() { return align_text(align::center); }
  label& right_aligned() { return align_text(align::end); }
  /// Breaks lines at the label's width.
  label& wrap(bool on = true);
  /// Shows angle brackets as they are: for names that players type.
  label& plain();
  /// Draws a leading tag, "[TAG]" or "[TAG]:", as a chip of colour `fill` holding the tag's words
  /// in `ink`, before the rest of the text. The text itself stays whole.
  label& tag_chip(engine::color fill, engine::color ink);
  /// Shorter ways to say the text, longest first: where the text does not fit its room even at
  /// the least legible size, the first of these that does is shown instead of an ellipsis. The
  /// label still asks for the room of the whole text. `set_text` clears them.
  label& shorter_forms(std::vector<std::string> forms);

  /// The text as it is drawn in the label's present room, after any shorter form was chosen.
  std::string fitted_text();
  /// True when even the shortest form does not fit, so that the text ends in an ellipsis.
  bool shortened();

  float preferred_width() { return content_size(unlimited).x; }
  /// The height of the text at the label's present width.
  float preferred_height() { return content_size(bounds().width()).y; }

 protected:
  vec2 content_size(float width) override;
  void paint(painter& brush, const box& area) override;

 private:
  const text_block& block();
  /// The leading tag's words and the text after it, when the label draws tags as chips.
  struct tagged {
    std::string tag;
    std::string words;
  };
  std::optional<tagged> tag_of(const std::string& text) const;
  /// The room that the chip takes before the words, with the gap after it.
  float chip_width();
  /// Lays out the first form that fits the room, or the last one.
  const text_layout& fitted(vec2 room);
  /// The style as drawn: never smaller than the screen can show legibly.
  text_style drawn_style() const;
  label& reshape();

  std::string text_;
  std::vector<std::string> shorter_forms_;
  std::size_t form_ = 0;  ///< 0 for the text itself, then one past the shorter form shown.
  text_style style_;
  markup markup_ = markup::rich;
  // Its least size is the least legible one, in canvas units, for the window of the moment.
  text_bounds bounds_;
  align vertical_ = align::center;
  // Text is not shaped until something measures or draws it.
  std::optional<text_block> block_;
  std::optional<text_layout> laid_out_;
  std::optional<engine::color> chip_;
  engine::color chip_ink_;
  std::optional<text_block> tag_block_;
};

}  // namespace kelvara::engine::ui
