/*
 * Builds the page that presents online play for two: a picture on the left, and on the right a
 * card that describes the kinds of match above one button. The button leads to the lobby through
 * the multiplayer_entry component and the HUD; the kind of match is not chosen here.
 */
#include "framework/menus/multiplayer_entry.h"
#include "framework/ui_hud.h"
#include "scenes/menus/menus.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

// Picture and card take 640 + 440 = 1080 of the designed 1280, which leaves 200 for the gap and
// the sides.
constexpr float picture_width = 640;
constexpr float card_width = 440;
/// As tall as the home page's posters, in the designed 1280x720 window.
constexpr float row_height = 460;

struct match_kind {
  const char* name;
  const char* title;
  const char* icon;
  const char* pitch;
};

constexpr std::array match_kinds{
    match_kind{"public", "PUBLIC MATCH", "icon_globe",
               "Matched with whoever is looking: ranked against racers of your standing, or "
               "just for fun."},
    match_kind{"private", "PRIVATE MATCH", "icon_lock",
               "One of you hosts and reads out a four-digit code; the other types it in."},
};

}  // namespace

void build_multiplayer_page(stage& stage) {
  auto& page =
      menu_page(stage, zu_menu_state::main_menu_multiplayer, "multiplayer_page", "TWO PLAYERS");
  // Sits on the menu's own object and not on the page, so it does not depend on the page being
  // shown.
  auto& entry = stage.menu.object().add<multiplayer_entry>();

  auto& middle = theme::column(page, 0).grow().justify(ui::align::center);
  auto& row = theme::row(middle, theme::spacing)
                  .justify(ui::align::center)
                  .stretch_items()
                  .height(row_height);
  auto& frame = theme::card(row).width(picture_width).clip();
  theme::picture(frame, "tile_multiplayer").fill().fit(ui::picture_fit::cover);

  auto& card = theme::card(row).width(card_width).padding(theme::spacing);
  theme::header(card, "HEADS UP, ONLINE");
  theme::paragraph(card,
                   "Your own boat against one other racer's, side by side on the same strip. "
                   "The clean runs count towards the week's fastest times.");
  // These lines are for reading only: none has a tap handler.
  for (const match_kind& each : match_kinds) {
    theme::divider(card);
    auto& line = theme::row(card, theme::spacing).named(each.name);
    theme::icon(line, each.icon, theme::icon_size, theme::palette::water);
    auto& words = theme::column(line, 0).grow();
    theme::text(words, each.title, theme::styles::heading);
    theme::paragraph(words, each.pitch, theme::styles::note);
  }
  // Takes up the spare height, which keeps the button at the card's foot.
  theme::spacer(card);
  theme::primary_button(card, "FIND A RIVAL", "icon_multiplayer")
      .named("enter_lobby")
      .shortcut(engine::key::enter)
      .on_tap([&entry, &hud = stage.hud] {
        // The lobby step is handed over as a callback and not called here, so the HUD decides when
        // it runs.
        hud.leave_event_then([&entry] { entry.toggle_enter_lobby(); });
      });
}

}  // namespace kelvara
