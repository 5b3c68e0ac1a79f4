#pragma once

#include <string>

#include "scenes/theme/basics.h"

// Screens, their zones (drawn in metrics.h) and the sheets that stand in them.

namespace kelvara::theme {

/// An invisible group as large as its parent: the thing to show and hide for a whole screen.
ui::element& screen(ui::parent parent, std::string name);
/// A screen that covers the 3D scene with the theme's backdrop, and blocks it.
ui::element& page(ui::parent parent, std::string name);
/// The part of a screen below the top bar and within the margins.
ui::element& safe_area(ui::parent screen);
/// A row along the top edge on a dark band; what is put in it gathers at the right.
ui::element& top_bar(ui::parent screen);
/// The screen's name, in the top bar beside the back button.
ui::label& screen_title(ui::parent screen, std::string words);
/// A row of buttons in a bottom corner or the middle. The primary one goes last.
ui::element& action_bar(ui::parent screen, align where = align::end);
/// Dims and blocks everything behind it.
ui::element& scrim(ui::parent screen);

/// `full` is the whole safe area; `in_flow` leaves the sheet to its parent's row or column.
enum class side { left, right, bottom, center, full, in_flow };

/// A height for a sheet at the left or right that ends where its content does.
inline constexpr float hug = -2;

struct sheet_options {
  theme::side side = side::right;
  /// Ignored at the bottom, where a sheet spans the screen.
  float width = sheet_width;
  /// By default a sheet at the left or right runs the screen's height, and others hug.
  float height = ui::automatic;
};

/// A titled panel. What is added to it goes into `body`, a column.
struct sheet_view : ui::chained<sheet_view, ui::element> {
  ui::element& content() override { return body != nullptr ? *body : *this; }
  /// A row at the foot for buttons, made on first use. Buttons in it share it if they `grow`.
  ui::element& footer();

  ui::label* title = nullptr;
  ui::element* header = nullptr;  ///< A row: what is added to it stands at the right of the title.
  ui::element* body = nullptr;
  ui::element* frame = nullptr;  ///< The panel itself: for a dialog, what stands on the scrim.

 private:
  ui::element* footer_ = nullptr;
};

/// Eases in and out as it is shown and hidden. With an empty title its header is hidden.
sheet_view& sheet(ui::parent screen, std::string title, const sheet_options& options = {});
/// A centred sheet on its own scrim.
sheet_view& dialog(ui::parent screen, std::string title, float width = 560);

/// These take the room that is left in their parent's column or row, unless given a size.
ui::scroll_view& scroll_list(ui::parent parent, float between = gap);
/// A `scroll_list` on a sheet, whose cut rows fade into the sheet.
ui::scroll_view& sheet_list(ui::parent parent, float between = gap);
ui::scroll_view& scroll_grid(ui::parent parent, int columns, float between = gap);
/// Scrolls sideways and is as tall as what is in it.
ui::scroll_view& scroll_strip(ui::parent parent, float between = gap);

}  // namespace kelvara::theme
