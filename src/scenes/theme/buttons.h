#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "scenes/theme/basics.h"

// A button's scene object is named after its caption or icon; `named` gives it a better name.

namespace kelvara::theme {

/// For `set_look`, and for buttons with contents of their own.
namespace looks {
extern const ui::button_look primary;
extern const ui::button_look secondary;  ///< Turns cyan when selected.
extern const ui::button_look danger;
extern const ui::button_look confirm;  ///< Green: claim, accept.
extern const ui::button_look tab;
extern const ui::button_look card;   ///< Upright, for rows and tiles; outlined when selected.
extern const ui::button_look ghost;  ///< No ground until it is hovered.
}  // namespace looks

/// The screen's one orange action.
ui::button& primary_button(ui::parent parent, std::string caption, std::string_view icon = {});
ui::button& secondary_button(ui::parent parent, std::string caption, std::string_view icon = {});
ui::button& danger_button(ui::parent parent, std::string caption, std::string_view icon = {});
ui::button& button(ui::parent parent, const ui::button_look& look, std::string caption,
                   std::string_view icon = {});
ui::button& icon_button(ui::parent parent, std::string_view icon,
                        const ui::button_look& look = looks::secondary);
/// Named "back", in the screen's top left corner. Escape presses it.
ui::button& back_button(ui::parent screen);
/// Named "close", for a sheet's header. Escape presses it.
ui::button& close_button(ui::parent parent);
/// A patch of colour to choose; ringed when selected.
ui::button& swatch_button(ui::parent parent, color shown);

/// A caption (which may be empty) and a price on a dark inset.
struct price_button_view : ui::chained_control<price_button_view, ui::button> {
  using chained_control::chained_control;

  ui::image* currency = nullptr;
  ui::label* price = nullptr;
};
price_button_view& price_button(ui::parent parent, std::string caption,
                                std::string_view currency_icon = "currency_cash",
                                color currency_tint = engine::colors::white,
                                const ui::button_look& look = looks::secondary);

/// A row of tabs that share its width. Tapping one selects it.
struct tabs_view : ui::chained<tabs_view, ui::element> {
  /// The first tab starts selected.
  ui::button& tab(std::string caption, std::string_view icon = {});
  /// Only changes the look: no tab's action runs.
  void select(std::size_t index);

  std::vector<ui::button*> buttons;
};
tabs_view& tabs(ui::parent parent);

/// Plays on every tap of a button or switch that is not `silent`.
void set_tap_sound(std::function<void()> play);

}  // namespace kelvara::theme
