#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/text/text_style.h"

namespace kelvara::engine::ui {

class font;

inline constexpr float unlimited = std::numeric_limits<float>::infinity();

enum class markup { rich, plain };

/// A glyph with its place: the pen's point on the baseline, from the block's top left, y up.
struct placed_glyph {
  const font* face = nullptr;
  std::uint32_t index = 0;
  vec2 pen{0};
  float size = 0;
  float slant = 0;
  std::optional<engine::color> color{};  ///< Set by a tag; otherwise the style's.
};

/// Text broken into lines.
struct text_layout {
  std::vector<placed_glyph> glyphs;
  vec2 size{0};
  bool shortened = false;  ///< A line did not fit even at the smallest size, and ends in "…".
};

/// The room that a text has, and how it may use it.
struct text_bounds {
  vec2 room{unlimited};
  bool wrap = false;
  float smallest_size = 0;  ///< It shrinks to fit down to this size, then ends in an ellipsis.
  align lines = align::start;
};

/// A shaped text. Shaping is the costly step, so a block is kept and laid out as often as needed.
class text_block {
 public:
  text_block() = default;
  text_block(std::string_view text, const text_style& style, markup kind);

  /// The size at full scale, with lines wrapped at `width`.
  vec2 measure(float width = unlimited) const;
  text_layout lay_out(const text_bounds& bounds = {}) const;

 private:
  enum class role : std::uint8_t { ink, space, line_break };
  struct item {
    placed_glyph glyph;
    float advance = 0;
    role kind = role::ink;
  };
  struct line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;
    float size = 0;  ///< Of its largest glyph.
  };

  line make_line(std::size_t begin, std::size_t end) const;
  std::vector<line> break_lines(float width) const;
  vec2 extent(const std::vector<line>& lines) const;
  float fitting_scale(const text_bounds& bounds) const;
  bool fits(const text_bounds& bounds, float scale) const;
  std::vector<item> items_of(const line& part, float width) const;

  std::vector<item> items_;
  item ellipsis_;
  float size_ = 0;
  float tracking_ = 0;
  float line_spacing_ = 0;
  float cap_height_ = 0;
};

}  // namespace kelvara::engine::ui
