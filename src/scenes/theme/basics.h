#pragma once

#include <string>
#include <string_view>

#include "engine/ui/ui.h"
#include "scenes/theme/styles.h"

// Groups, text and small ornaments. Every builder adds to its parent and returns what it made.

namespace kelvara::theme {

namespace anchor = ui::anchor;
using ui::align;
using ui::edge;

ui::element& row(ui::parent parent, float between = gap);
ui::element& column(ui::parent parent, float between = gap);
ui::element& grid(ui::parent parent, int columns, float between = gap);
/// Takes the room that is left in a row or column, pushing what follows to the far end.
ui::element& spacer(ui::parent parent);
/// A padded column on a lighter ground, to group things within a sheet.
ui::element& card(ui::parent parent);
/// A hairline across a column.
ui::element& divider(ui::parent parent);

ui::label& text(ui::parent parent, std::string words = {},
                const ui::text_style& style = styles::body);
/// Text that wraps at the width of its column.
ui::label& paragraph(ui::parent parent, std::string words = {},
                     const ui::text_style& style = styles::body);
/// A section's name between an accent and a rule.
ui::label& header(ui::parent parent, std::string words);

/// An empty name makes an icon whose sprite is set later.
ui::image& icon(ui::parent parent, std::string_view sprite, float size = icon_size,
                color tint = palette::text);
/// A sprite in its own colours and at its own size.
ui::image& picture(ui::parent parent, std::string_view sprite = {});
/// A patch that shows whatever colour it is given.
ui::image& swatch(ui::parent parent, color shown, float size = 40);
ui::ring& spinner(ui::parent parent, float size = 48);

/// Words on a slanted tag of solid colour: a class, a rank, "NEW". The label is the tag.
ui::label& badge(ui::parent parent, std::string words, color fill = palette::water);
/// A key cap, shown only where there is a keyboard.
ui::label& key_hint(ui::parent parent, std::string key_name);

/// An icon and a value on a dark slanted plate: a currency, the weather, a reward.
struct chip_view : ui::chained<chip_view, ui::element> {
  ui::image* icon = nullptr;
  ui::label* value = nullptr;
};
chip_view& chip(ui::parent parent, std::string_view sprite, std::string value = {},
                color tint = palette::water);

/// A large figure under a small caption.
struct stat_view : ui::chained<stat_view, ui::element> {
  ui::label* title = nullptr;
  ui::label* value = nullptr;
};
stat_view& stat(ui::parent parent, std::string title, std::string value = {});

/// A line of a table: a muted name at the left and its value at the right.
stat_view& value_row(ui::parent parent, std::string title, std::string value = {});

/// Keeps a width or a height (0 leaves that axis alone) in step with the text inside: where the
/// window draws text larger than designed, as a canvas under full scale does to keep it legible,
/// the element grows by as much, so that what fits at the design size fits there too.
ui::element& grows_with_text(ui::element& target, vec2 design_size);

/// The middle of a list that has nothing in it.
ui::element& empty_state(ui::parent parent, std::string_view sprite, std::string words);

}  // namespace kelvara::theme
