#pragma once

#include "engine/core/color.h"

namespace kelvara::theme::palette {

using engine::color;

// Surfaces, from the back to the front.
inline constexpr color ink = color::hex(0x0B1220);
inline constexpr color panel = color::hex(0x141E33, 0.9f);
inline constexpr color well = color::hex(0x070C17, 0.7f);  ///< Sunk into a panel: tracks, fields.
inline constexpr color card = color::hex(0x263759, 0.92f);
inline constexpr color raised = color::hex(0x354A76);
inline constexpr color line = color::hex(0xFFFFFF, 0.1f);
inline constexpr color scrim = color::hex(0x050912, 0.72f);
inline constexpr color paper = color::hex(0xF6F1E4);

inline constexpr color text = color::hex(0xF4F7FB);
inline constexpr color muted = color::hex(0x93A1B8);

inline constexpr color action = color::hex(0xFF6A1A);  ///< One thing a screen.
inline constexpr color water = color::hex(0x22C7E8);   ///< Selection, progress, accents.
inline constexpr color cash = color::hex(0x46D37B);
inline constexpr color gems = color::hex(0xFFC531);
inline constexpr color chips = color::hex(0x3D8BFF);
inline constexpr color danger = color::hex(0xFF3B47);

}  // namespace kelvara::theme::palette
