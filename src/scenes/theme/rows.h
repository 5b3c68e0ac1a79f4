#pragma once

#include <string>
#include <string_view>

#include "scenes/theme/basics.h"

// Lines and tiles for lists. Parts that are given no text or sprite start hidden: `show` them.

namespace kelvara::theme {

/// A pressable line: icon, title over subtitle, value. What is added to it follows the value.
struct list_row_view : ui::chained_control<list_row_view, ui::button> {
  using chained_control::chained_control;

  ui::image* picture = nullptr;
  ui::label* title = nullptr;
  ui::label* subtitle = nullptr;
  ui::label* value = nullptr;  ///< Always shown; it takes no room while empty.
};
list_row_view& list_row(ui::parent parent, std::string title, std::string_view icon = {},
                        std::string subtitle = {});
/// A list row that leads to another screen, and says so with a chevron.
list_row_view& menu_row(ui::parent parent, std::string title, std::string_view icon = {},
                        std::string subtitle = {});

/// A pressable card: a picture over a title and a subtitle. What is added to it goes beneath them.
struct tile_view : ui::chained_control<tile_view, ui::button> {
  using chained_control::chained_control;

  ui::image* picture = nullptr;
  ui::label* title = nullptr;
  ui::label* subtitle = nullptr;
};
tile_view& tile(ui::parent parent, std::string title, std::string_view sprite = {},
                std::string subtitle = {});

/// A bar in a track of its own. The image returned is the bar: set its fill amount and colour.
/// Its `parent_element()` is the track, to size or hide.
ui::image& progress_bar(ui::parent parent, color fill = palette::water, float thickness = 10);

/// A name and a value over a bar. The second bar, for comparisons, starts empty and behind the
/// first; the two are the track's only children.
struct gauge_view : ui::chained<gauge_view, ui::element> {
  ui::image* icon = nullptr;
  ui::label* title = nullptr;
  ui::label* value = nullptr;
  ui::image* bar_primary = nullptr;
  ui::image* bar_secondary = nullptr;
};
gauge_view& gauge_row(ui::parent parent, std::string title, std::string_view icon = {},
                      color fill = palette::water);

}  // namespace kelvara::theme
