#pragma once

// The game's look, as builders. A screen reads like its picture:
//
//     auto& root = theme::screen(canvas, "repair");
//     theme::back_button(root).on_tap([&menu] { menu.toggle_back(); });
//     theme::screen_title(root, "WORKSHOP");
//
//     auto& sheet = theme::sheet(root, "REPAIR", {.side = theme::side::left});
//     menu.hull_bar = theme::gauge_row(sheet, "HULL", "icon_boat").bar_primary;
//     auto& parts = theme::scroll_list(sheet);
//     theme::list_row(parts, "Pistons", "icon_piston").on_tap([&menu] { menu.toggle_pistons(); });
//     theme::primary_button(sheet.footer(), "REPAIR ALL").grow().on_tap(...);
//
// engine/ui/chained.h lists the layout setters that follow any builder.

#include "scenes/theme/basics.h"
#include "scenes/theme/buttons.h"
#include "scenes/theme/inputs.h"
#include "scenes/theme/rows.h"
#include "scenes/theme/sheets.h"
