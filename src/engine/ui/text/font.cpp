/*
 * Opens font files, shapes text with HarfBuzz and rasterises glyphs with FreeType. font::get opens
 * each file once and keeps the font until the program ends, so references and face pointers to it
 * last. Shaping works in fractions of an em and needs no size; rasterize receives the size, lean,
 * shift and thickening for each glyph. Characters that a font lacks are taken from the fallback
 * font, so the glyphs of one text may name different faces.
 */
#include "engine/ui/text/font.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <hb.h>

#include "engine/core/log.h"
#include "engine/ui/text/text_style.h"
#include "engine/ui/text/utf8.h"

namespace kelvara::engine::ui {
namespace {

constexpr std::string_view font_folder = "/usr/share/fonts";
constexpr std::string_view fallback_file = "truetype/dejavu/DejaVuSans-Bold.ttf";
// FreeType takes sizes and distances in 64ths of a pixel and matrix entries in 65536ths.
constexpr float fixed_26_6 = 64;
constexpr float fixed_16_16 = 65536;

struct freetype {
  freetype() { FT_Init_FreeType(&library); }
  ~freetype() { FT_Done_FreeType(library); }

  FT_Library library = nullptr;
};

FT_Library freetype_library() {
  static const freetype instance;
  return instance.library;
}

std::filesystem::path full_path(std::string_view file) {
  return std::filesystem::path(font_folder) / file;
}

// Replaces the glyph with its outer border, moved outwards by this many pixels; 1.5 becomes 96
// units. The stroker frees the glyph that it replaces.
void thicken(FT_Glyph& glyph, float pixels) {
  FT_Stroker stroker = nullptr;
  FT_Stroker_New(freetype_library(), &stroker);
  FT_Stroker_Set(stroker, static_cast<FT_Fixed>(pixels * fixed_26_6), FT_STROKER_LINECAP_ROUND,
                 FT_STROKER_LINEJOIN_ROUND, 0);
  FT_Glyph_StrokeBorder(&glyph, stroker, /*inside=*/false, /*destroy=*/true);
  FT_Stroker_Done(stroker);
}

glyph_bitmap copy_bitmap(const FT_BitmapGlyphRec& glyph) {
  glyph_bitmap result{.size = {glyph.bitmap.width, glyph.bitmap.rows},
                      .bearing = {glyph.left, glyph.top},
                      .coverage = {}};
  for (int row = 0; row < result.size.y; ++row) {
    // Rows in FreeType's bitmap may be padded, so the step is the pitch, while the copy is packed
    // to exactly the width.
    const std::uint8_t* start = glyph.bitmap.buffer + row * glyph.bitmap.pitch;
    result.coverage.insert(result.coverage.end(), start, start + result.size.x);
  }
  return result;
}

}  // namespace

struct font::handles {
  ~handles() {
    hb_font_destroy(shaper);
    FT_Done_Face(face);
  }

  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;
};

const font& font::get(std::string_view file) {
  freetype_library();  // Created first, so that it outlives the fonts.
  static std::vector<std::unique_ptr<font>> opened;
  static std::map<std::string, const font*, std::less<>> by_file;

  if (const auto known = by_file.find(file); known != by_file.end()) {
    return *known->second;
  }
  const font* result = nullptr;
  // The fallback skips the check for existence. If it is missing, the constructor throws rather
  // than get calling itself for ever.
  if (file == fallback_file || std::filesystem::is_regular_file(full_path(file))) {
    result = opened.emplace_back(std::make_unique<font>(std::string(file))).get();
  } else {
    log::error("Font {} DNE.", file);
    result = &get(fallback_file);
  }
  // Stored under the requested name even when the fallback stands in, so a missing file is
  // reported only once.
  by_file.emplace(file, result);
  return *result;
}

font::font(std::string file) : file_(std::move(file)), handles_(std::make_unique<handles>()) {
  const std::string path = full_path(file_).string();
  if (FT_New_Face(freetype_library(), path.c_str(), 0, &handles_->face) != 0) {
    throw std::runtime_error("Cannot read the font " + path);
  }
  hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
  hb_face_t* face = hb_face_create(blob, 0);
  handles_->shaper = hb_font_create(face);
  // HarfBuzz counts references: the shaper keeps the face and the face keeps the blob, so the
  // local references can go.
  hb_face_destroy(face);
  hb_blob_destroy(blob);

  // Measured rather than read from the tables, which display fonts often fill in carelessly.
  if (FT_Load_Char(handles_->face, 'H', FT_LOAD_NO_SCALE) == 0) {
    // Copied at once, because loading the digit overwrites the same glyph slot. Unscaled metrics
    // are in font units, so a top of 1456 with 2048 units to the em gives about 0.71.
    const auto top = static_cast<float>(handles_->face->glyph->metrics.horiBearingY);
    const auto digit_loaded = FT_Load_Char(handles_->face, '1', FT_LOAD_NO_SCALE) == 0;
    const auto digit_top = static_cast<float>(handles_->face->glyph->metrics.horiBearingY);
    cap_height_ = std::max(top, digit_loaded ? digit_top : 0) / handles_->face->units_per_EM;
  }
}

font::~font() = default;

std::vector<shaped_glyph> font::shape_alone(std::string_view text, bool tabular_digits) const {
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, -1);
  // Set before the guess, which fills in only what is still unset, here the script and the
  // language.
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  // Ligatures would defeat tracking and the caret.
  const std::array features{
      hb_feature_t{HB_TAG('t', 'n', 'u', 'm'), tabular_digits, 0, HB_FEATURE_GLOBAL_END},
      hb_feature_t{HB_TAG('l', 'i', 'g', 'a'), 0, 0, HB_FEATURE_GLOBAL_END}};
  hb_shape(handles_->shaper, buffer, features.data(), features.size());

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  const float em = handles_->face->units_per_EM;
  std::vector<shaped_glyph> glyphs;
  glyphs.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    // The shaper has no scale set, so its positions are in font units: an advance of 1024 with
    // 2048 units to the em becomes 0.5. The source is the byte where the glyph's cluster starts in
    // the text.
    glyphs.push_back({.face = this,
                      .index = infos[i].codepoint,
                      .source = infos[i].cluster,
                      .offset = vec2(positions[i].x_offset, positions[i].y_offset) / em,
                      .advance = static_cast<float>(positions[i].x_advance) / em});
  }
  hb_buffer_destroy(buffer);
  return glyphs;
}

// Index 0 marks a character that the font lacks. Line breaks keep it, as they need no picture.
// Each missing glyph is replaced by exactly one other, so the number of glyphs does not change.
std::vector<shaped_glyph> font::shape(std::string_view text, bool tabular_digits) const {
  std::vector<shaped_glyph> glyphs = shape_alone(text, tabular_digits);
  for (shaped_glyph& glyph : glyphs) {
    if (glyph.index != 0 || text[glyph.source] == '\n') {
      continue;
    }
    const std::size_t source = glyph.source;
    const auto character = text.substr(source, next_character(text, source) - source);
    // Calls shape_alone rather than shape, so a character that the fallback lacks too does not
    // start another search.
    const auto stand_in = get(fallback_file).shape_alone(character, tabular_digits);
    if (!stand_in.empty()) {
      glyph = stand_in.front();
      // The character was shaped as a text of its own, so its source counted from 0 and must point
      // into the whole text again.
      glyph.source = source;
    }
  }
  return glyphs;
}

glyph_bitmap font::rasterize(const glyph_raster& raster) const {
  FT_Face face = handles_->face;
  // The face is shared by all sizes, so the size is set on every call. A resolution of 0 means 72
  // dots per inch, which makes a point one pixel: 13.5 becomes 864 units.
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(raster.size * fixed_26_6), 0, 0);
  FT_Glyph glyph = nullptr;
  // Light hinting moves points up and down only, so the shaper's advances stay true.
  if (FT_Load_Glyph(face, raster.index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
      FT_Get_Glyph(face->glyph, &glyph) != 0) {
    return {};
  }
  constexpr auto one = static_cast<FT_Fixed>(fixed_16_16);
  // Moves each point to the right by its height times the slant: at 0.25, a point 20 pixels above
  // the baseline moves 5. The baseline itself stays put.
  FT_Matrix shear{one, static_cast<FT_Fixed>(raster.slant * fixed_16_16), 0, one};
  FT_Vector shift{static_cast<FT_Pos>(raster.shift_x * fixed_26_6), 0};
  FT_Glyph_Transform(glyph, &shear, &shift);
  // Thickened after the shear, so that the border is equally wide all round a leaning letter.
  if (raster.grow > 0) {
    thicken(glyph, raster.grow);
  }
  glyph_bitmap result;
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/true) == 0) {
    result = copy_bitmap(*reinterpret_cast<FT_BitmapGlyph>(glyph));
  }
  // On success the outline has been freed and replaced by the bitmap; on failure the glyph is
  // still the outline. Either way, one release is due here.
  FT_Done_Glyph(glyph);
  return result;
}

// Replaces the names with those of the fonts that get keeps. A missing file thus turns into the
// fallback's name, while an empty bold font stays empty.
text_style with_lasting_names(text_style style) {
  style.font = font::get(style.font).file();
  if (!style.bold_font.empty()) {
    style.bold_font = font::get(style.bold_font).file();
  }
  return style;
}

}  // namespace kelvara::engine::ui
