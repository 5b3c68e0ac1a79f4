/*
 * Gathers the theme's font paths, text styles and background shapes as compile-time constants,
 * built on the palette and the metrics. Some styles derive from others: a change to `title`
 * carries over to `hero` and `heading`, and one to `body` carries over to `note`. The setters used
 * for this give back a changed copy, so screens can vary a style in place without touching the
 * shared one.
 */
#pragma once

#include "engine/ui/paint/shape_style.h"
#include "engine/ui/text/text_style.h"
#include "framework/prelude.h"
#include "scenes/theme/metrics.h"
#include "scenes/theme/palette.h"

namespace kelvara::theme {

namespace fonts {
inline constexpr std::string_view display = "opentype/bebas-neue/BebasNeue-Bold.otf";
inline constexpr std::string_view regular = "opentype/inter/Inter-Medium.otf";
inline constexpr std::string_view bold = "opentype/inter/Inter-Bold.otf";
// DSEG7 imitates a seven-segment display and suits digits; the DSEG14 face below has fourteen
// segments, enough to form the whole alphabet.
inline constexpr std::string_view segments = "truetype/dseg/DSEG7Classic-BoldItalic.ttf";
inline constexpr std::string_view lettered_segments = "truetype/dseg/DSEG14Classic-BoldItalic.ttf";
inline constexpr std::string_view mono = "truetype/dejavu/DejaVuSansMono.ttf";
inline constexpr std::string_view mono_bold = "truetype/dejavu/DejaVuSansMono-Bold.ttf";
}  // namespace fonts

/// Text styles. Vary one with `sized`, `colored`, `outlined` or `shadowed`.
namespace styles {

// Takes its lean from `slant`, the value `blade` uses, so that titles and slanted shapes stay
// parallel.
inline constexpr ui::text_style title{.font = fonts::display,
                                      .size = 40,
                                      .color = palette::text,
                                      .tracking = 0.03f,
                                      .slant = slant,
                                      .line_spacing = 1};
// Keeps the font, tracking, lean and line spacing of `title`, which has to be defined above for
// this to compile.
inline constexpr ui::text_style hero = title.sized(88).shadowed();
inline constexpr ui::text_style heading = title.sized(28);

// Names a bold face next to the regular one, while `strong` below is bold throughout. Both are
// size 18, so they sit well side by side.
inline constexpr ui::text_style body{
    .font = fonts::regular, .bold_font = fonts::bold, .size = 18, .color = palette::text};
inline constexpr ui::text_style strong{.font = fonts::bold, .size = 18, .color = palette::text};
// Changes only size and colour, so it keeps both faces of `body`.
inline constexpr ui::text_style note = body.sized(16).colored(palette::muted);
/// Small capitals that name a value or a section.
inline constexpr ui::text_style caption{
    .font = fonts::bold, .size = 16, .color = palette::muted, .tracking = 0.04f};
/// Figures that line up and do not jitter as they count.
inline constexpr ui::text_style number{
    .font = fonts::bold, .size = 20, .color = palette::text, .tabular = true};

// Shares its yellow with `palette::gems`, so recolouring the gems recolours timers too.
inline constexpr ui::text_style timer{
    .font = fonts::segments, .size = 32, .color = palette::gems, .tracking = 0.06f};
/// Print on a paper slip.
inline constexpr ui::text_style slip{
    .font = fonts::mono, .bold_font = fonts::mono_bold, .size = 18, .color = palette::ink};

}  // namespace styles

/// Shapes for `background`. Vary one with `filled`, `outlined` or `slanted`.
namespace shapes {

// Both ends of the gradient let a little of the scene through, at 0.9 and 0.94 opacity. `dialog`
// swaps in a solid fill for that reason.
inline constexpr ui::shape_style panel{.fill = palette::panel,
                                       .fill_to = engine::color::hex(0x0E1627, 0.94f),
                                       .radius = corner,
                                       .outline_width = 1,
                                       .outline = palette::line,
                                       .shadow_size = 20,
                                       .shadow = engine::colors::black.with_alpha(0.3f)};
// Flat, with no outline or shadow, unlike `panel`.
inline constexpr ui::shape_style card{.fill = palette::card, .radius = corner};
inline constexpr ui::shape_style well{.fill = palette::well, .radius = corner};
inline constexpr ui::shape_style paper{.fill = palette::paper,
                                       .radius = 2,
                                       .shadow_size = 20,
                                       .shadow = engine::colors::black.with_alpha(0.4f)};

/// A parallelogram at the theme's lean.
constexpr ui::shape_style blade(engine::color fill) {
  // Equal slants keep the two ends parallel; changing one alone would make a trapezium. Thin
  // shapes such as bars and the header's slash reduce the radius to 1 with `rounded`.
  return {.fill = fill, .radius = 3, .slant_left = slant, .slant_right = slant};
}
/// A circle or a pill.
constexpr ui::shape_style round(engine::color fill) {
  // A square box gives the circle, a longer one the pill.
  return {.fill = fill, .radius = ui::fully_round};
}

}  // namespace shapes

}  // namespace kelvara::theme
