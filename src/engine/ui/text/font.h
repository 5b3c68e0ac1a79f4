#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace kelvara::engine::ui {

class font;
struct text_style;

/// One glyph of a shaped string. Lengths are in ems.
struct shaped_glyph {
  const font* face = nullptr;
  std::uint32_t index = 0;
  std::size_t source = 0;  ///< Byte offset of its character in the string.
  vec2 offset{0};
  float advance = 0;
};

/// How to turn a glyph into pixels. Lengths are in pixels.
struct glyph_raster {
  std::uint32_t index = 0;
  float size = 16;
  float slant = 0;
  float grow = 0;     ///< Thickens the glyph on every side, for outlines.
  float shift_x = 0;  ///< The fraction of a pixel at which the pen stands.

  // NOLINTNEXTLINE(modernize-use-nullptr): it mistakes the 0 that an ordering is compared with.
  auto operator<=>(const glyph_raster&) const = default;
};

/// The coverage of one glyph, top row first.
struct glyph_bitmap {
  ivec2 size{0};
  ivec2 bearing{0};  ///< From the pen to the top left corner, y up.
  std::vector<std::uint8_t> coverage;
};

/// A font file, opened once and kept for the life of the process.
class font {
 public:
  /// `file` is absolute or relative to the system's font folder. A file that cannot be read is
  /// reported once and stood in for by the fallback font.
  static const font& get(std::string_view file);

  explicit font(std::string file);
  ~font();

  const std::string& file() const { return file_; }
  float cap_height() const { return cap_height_; }  ///< In ems.

  /// Characters that this font lacks are taken from the fallback font.
  std::vector<shaped_glyph> shape(std::string_view text, bool tabular_digits) const;
  glyph_bitmap rasterize(const glyph_raster& raster) const;

 private:
  struct handles;

  std::vector<shaped_glyph> shape_alone(std::string_view text, bool tabular_digits) const;

  std::string file_;
  std::unique_ptr<handles> handles_;
  float cap_height_ = 0.7f;
};

/// The same style, with font names that no longer point into the caller's strings.
text_style with_lasting_names(text_style style);

}  // namespace kelvara::engine::ui
