/*
 * Shapes a text once into a flat list of items and then lays it out for any room without shaping
 * again. The constructor fills the items at full size. lay_out picks a scale, breaks the items
 * into lines, shortens lines that are still too wide, and places the glyphs. Up to that last step
 * all lengths are at full scale, so the room is divided by the scale instead of the items being
 * multiplied by it.
 */
#include "engine/ui/text/text_block.h"

#include <algorithm>

#include "engine/ui/text/font.h"
#include "engine/ui/text/rich_text.h"

namespace kelvara::engine::ui {
namespace {

constexpr float italic_slant = 0.2f;
constexpr float shrink_step = 0.96f;
/// Rounding must not wrap a text that was given exactly its own width.
constexpr float tolerance = 0.05f;

}  // namespace

text_block::text_block(std::string_view text, const text_style& style, markup kind)
    : size_(style.size), tracking_(style.tracking * style.size), line_spacing_(style.line_spacing) {
  const font& regular = font::get(style.font);
  cap_height_ = regular.cap_height();

  const auto make_item = [&](const shaped_glyph& shaped, const text_run& run) {
    const float size = style.size * run.scale;
    // The source offset counts from the start of the run, so a glyph must be paired with the run
    // it was shaped from.
    const char character = run.text[shaped.source];
    return item{.glyph = {.face = shaped.face,
                          .index = shaped.index,
                          .pen = shaped.offset * size,
                          .size = size,
                          .slant = run.italic ? italic_slant : style.slant,
                          .color = run.color},
                .advance = character == '\n' ? 0 : shaped.advance * size + tracking_,
                .kind = character == '\n'  ? role::line_break
                        : character == ' ' ? role::space
                                           : role::ink};
  };
  const std::vector<text_run> runs =
      kind == markup::rich ? parse_rich_text(text) : std::vector{text_run{std::string(text)}};
  for (const text_run& run : runs) {
    const font& face = run.bold && !style.bold_font.empty() ? font::get(style.bold_font) : regular;
    for (const shaped_glyph& shaped : face.shape(run.text, style.tabular)) {
      items_.push_back(make_item(shaped, run));
    }
  }
  const text_run dots{"…"};
  ellipsis_ = make_item(regular.shape(dots.text, false).front(), dots);
}

text_block::line text_block::make_line(std::size_t begin, std::size_t end) const {
  // An empty line takes the style's size, so that a blank line keeps its height.
  line result{.begin = begin, .end = end, .width = 0, .size = begin == end ? size_ : 0};
  for (std::size_t i = begin; i < end; ++i) {
    result.width += items_[i].advance;
    result.size = std::max(result.size, items_[i].glyph.size);
  }
  // Tracking stands between characters, so the one after the last is taken off. An empty line
  // would come out negative without the max.
  result.width = std::max(result.width - tracking_, 0.0f);
  return result;
}

std::vector<text_block::line> text_block::break_lines(float width) const {
  std::vector<line> lines;
  std::size_t begin = 0;
  std::optional<std::size_t> last_space;
  float pen = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const item& current = items_[i];
    // Spaces never overflow; they may hang past the edge. Asking for i > begin leaves at least one
    // item on each wrapped line, so the loop moves on even when a single glyph is wider than the
    // room.
    const bool overflows = current.kind == role::ink && i > begin &&
                           pen + current.advance - tracking_ > width + tolerance;
    if (current.kind == role::line_break || overflows) {
      // A word longer than the whole line is cut where it overflows.
      const std::size_t end = overflows ? last_space.value_or(i) : i;
      lines.push_back(make_line(begin, end));
      // The space or line break that ends a line belongs to neither line. Scanning then resumes at
      // the new start, since the word after the space must be measured again. With advances of 10,
      // no tracking and a width of 30, "ab cd" overflows at 'c', ends the first line before the
      // space and restarts at 'c'.
      begin = items_[end].kind == role::ink ? end : end + 1;
      i = begin - 1;
      pen = 0;
      last_space.reset();
      continue;
    }
    if (current.kind == role::space) {
      last_space = i;
    }
    pen += current.advance;
  }
  lines.push_back(make_line(begin, items_.size()));
  return lines;
}

vec2 text_block::extent(const std::vector<line>& lines) const {
  vec2 size{0};
  for (const line& each : lines) {
    size.x = std::max(size.x, each.width);
    size.y += each.size * line_spacing_;
  }
  return size;
}

vec2 text_block::measure(float width) const {
  return extent(break_lines(width));
}

bool text_block::fits(const text_bounds& bounds, float scale) const {
  // A smaller scale leaves more room per line, so the lines are broken afresh for each scale
  // tried.
  const std::vector<line> lines = break_lines(bounds.wrap ? bounds.room.x / scale : unlimited);
  vec2 size = extent(lines);
  // The leading above the first line and below the last holds no ink.
  size.y -= size_ * (line_spacing_ - cap_height_);
  return size.x * scale <= bounds.room.x + tolerance && size.y * scale <= bounds.room.y + tolerance;
}

float text_block::fitting_scale(const text_bounds& bounds) const {
  constexpr float least_scale = 0.05f;
  // The scale never exceeds 1. For size 20 and a smallest size of 10 the floor is 0.5, which the
  // loop reaches exactly because of the max. The floor is returned even if the text still does not
  // fit; items_of then cuts the lines that are too wide.
  const float floor = std::clamp(bounds.smallest_size / size_, least_scale, 1.0f);
  float scale = 1;
  while (scale > floor && !fits(bounds, scale)) {
    scale = std::max(scale * shrink_step, floor);
  }
  return scale;
}

std::vector<text_block::item> text_block::items_of(const line& part, float width) const {
  std::vector<item> result(items_.begin() + part.begin, items_.begin() + part.end);
  if (part.width <= width + tolerance) {
    return result;
  }
  // With a width of 50, eight items of 10 and an ellipsis of 10, this starts at 90 and drops four
  // items. Trailing spaces go too, so the ellipsis follows a word. In a very narrow room the
  // ellipsis stands alone.
  float used = part.width + ellipsis_.advance;
  while (!result.empty() && (used > width || result.back().kind == role::space)) {
    used -= result.back().advance;
    result.pop_back();
  }
  result.push_back(ellipsis_);
  return result;
}

text_layout text_block::lay_out(const text_bounds& bounds) const {
  // A default block has a size of 0, by which fitting_scale would divide.
  if (items_.empty()) {
    return {};
  }
  const float scale = fitting_scale(bounds);
  const float width = bounds.room.x / scale;
  const std::vector<line> lines = break_lines(bounds.wrap ? width : unlimited);
  const vec2 size = {std::min(extent(lines).x, width), extent(lines).y};

  text_layout layout{.glyphs = {}, .size = size * scale};
  // It falls below 0 from line to line, as y runs up. At size 20, line spacing 1.3 and cap height
  // 0.7, the first baseline is at -20 and capitals reach up to -6, evenly around the line's middle
  // at -13.
  float top = 0;
  for (const line& each : lines) {
    // Capitals are centred in the line, so text sits in the optical middle of its box.
    vec2 pen{std::max(size.x - each.width, 0.0f) * fraction(bounds.lines),
             top - each.size * (line_spacing_ + cap_height_) / 2};
    layout.shortened = layout.shortened || each.width > width + tolerance;
    for (const item& current : items_of(each, width)) {
      // Spaces yield no glyph but still move the pen.
      if (current.kind == role::ink) {
        placed_glyph& glyph = layout.glyphs.emplace_back(current.glyph);
        glyph.pen = (pen + glyph.pen) * scale;
        glyph.size *= scale;
      }
      pen.x += current.advance;
    }
    top -= each.size * line_spacing_;
  }
  return layout;
}

}  // namespace kelvara::engine::ui
