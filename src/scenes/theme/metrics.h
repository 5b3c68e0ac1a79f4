#pragma once

// The measures that all screens share, in canvas units, and the zones that they make:
//
//   +--------------------------------------------------------------+
//   | BACK / SCREEN TITLE              top bar           / wallet  |
//   |  +-------+                                        +-------+  |
//   |  | sheet |               the boat                 | sheet |  |
//   |  +-------+                                        +-------+  |
//   |                                 action bar: SECOND / PRIMARY |
//   +--------------------------------------------------------------+

namespace kelvara::theme {

inline constexpr float gap = 8;       ///< Between things that belong together.
inline constexpr float spacing = 16;  ///< Between groups, and inside a sheet's edge.
inline constexpr float margin = 24;   ///< From the screen's edges.

inline constexpr float top_bar_height = 64;
inline constexpr float back_width = 96;  ///< The top bar's left end is the back button's.
inline constexpr float touch_size = 56;  ///< The least height of anything that is pressed.
inline constexpr float sheet_width = 400;
inline constexpr float icon_size = 28;

inline constexpr float corner = 6;
/// The lean of every slanted edge and italic title.
inline constexpr float slant = 0.2f;

}  // namespace kelvara::theme
