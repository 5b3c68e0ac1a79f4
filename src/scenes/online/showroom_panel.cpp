/*
 * Builds the boat show's screen and the garage button that leads to it. The screen's menu_showroom
 * component is made first, and the add functions then fill in its pointers to the elements.
 * Control runs both ways between hall and menu: the side arrows turn the hall, and the hall's bay
 * event tells the menu which spot is current. The vote and page buttons call the menu directly.
 */
#include "engine/ui/widgets/button.h"
#include "framework/game_manager.h"
#include "framework/ui_hud.h"
#include "garage/home/garage.h"
#include "garage/home/menu_garage.h"
#include "online/showroom/button_showroom.h"
#include "online/showroom/menu_showroom.h"
#include "scenes/online/online.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace palette = theme::palette;

constexpr float dot_size = 12;
/// Room for the longest countdown, "23h59m", beside the trophy.
constexpr float button_width = 224;
/// Two lines of status over the countdown, on the 8 px grid.
constexpr float button_height = 112;

// The arrows act on the hall, though the menu keeps their objects. The menu learns of a new bay
// through the listener set in build_showroom_panel, so a bay changed by other means reaches it by
// the same path. The left and right keys do the same as a tap.
void add_bay_controls(garage& hall, menu_showroom& menu, ui::element& area) {
  menu.button_prev_boat = &theme::icon_button(area, "icon_chevron_left")
                               .named("previous_entry")
                               .at(ui::anchor::left)
                               .shortcut(engine::key::left)
                               .silent()
                               .on_tap([&hall] { hall.toggle_left(); })
                               .object();
  menu.button_next_boat = &theme::icon_button(area, "icon_chevron_right")
                               .named("next_entry")
                               .at(ui::anchor::right)
                               .shortcut(engine::key::right)
                               .silent()
                               .on_tap([&hall] { hall.toggle_right(); })
                               .object();
}

void add_countdown(menu_showroom& menu, ui::element& area) {
  auto& card = theme::row(area, theme::spacing)
                   .named("show_countdown")
                   .at(ui::anchor::top_left)
                   .padding({theme::spacing, theme::gap})
                   .background(theme::shapes::panel);
  theme::icon(card, "icon_trophy", 40, palette::gems);
  auto& lines = theme::column(card, 2);
  menu.text_timer_label = &theme::text(lines, "BOAT SHOW", theme::styles::caption);
  // The dashes stand until a time is written through this pointer.
  menu.text_timer = &theme::text(lines, "--", theme::styles::heading.colored(palette::gems));
}

// Only the title is fixed. The name, description and vote count start empty and are reached
// through the menu's pointers.
void add_entry_sheet(menu_showroom& menu, ui::element& screen) {
  auto& sheet = theme::sheet(screen, "THIS WEEK'S SHOW", {.height = theme::hug});
  // The whole sheet goes with its entry: a bare title would be an empty panel.
  menu.boat_entry_root = &sheet.object();
  menu.boat_entry_name = &theme::text(sheet, "", theme::styles::title).plain();
  menu.boat_entry_description = &theme::paragraph(sheet, "", theme::styles::body);
  auto& votes = theme::row(sheet, theme::gap);
  theme::icon(votes, "icon_thumb_up", theme::icon_size, palette::water);
  menu.boat_entry_vote_count = &theme::text(votes, "", theme::styles::number);
  menu.boat_entry_button =
      &theme::primary_button(sheet, "VOTE", "icon_heart").named("vote").on_tap([&menu] {
        menu.cast_vote();
      });
  // Handed over so that the menu can restyle the vote button as voting is enabled or disabled. The
  // shape starts with the same color as the enabled state.
  menu.boat_entry_button_shape = theme::shapes::blade(palette::action);
  menu.boat_entry_vote_enabled_color = palette::action;
  menu.boat_entry_vote_disabled_color = palette::card;
  menu.boat_entry_button_ink = palette::text;
}

void add_pager(menu_showroom& menu, ui::element& screen) {
  auto& pager = theme::row(screen, theme::spacing)
                    .named("show_pager")
                    .at(ui::anchor::bottom, {0, theme::margin})
                    .padding({theme::spacing, theme::gap})
                    .background(theme::shapes::panel);
  menu.pager_root = &pager.object();
  theme::icon_button(pager, "icon_chevron_left").named("previous_page").on_tap([&menu] {
    menu.prev_page();
  });
  auto& dots = theme::row(pager, theme::gap);
  menu.pager_unselected_dot = palette::raised;
  menu.pager_selected_dot = palette::water;
  // The number of dots is fixed here, however many pages the show has. They are stored in the
  // order they are laid out, so an index into pager_dots is also a place in the row.
  for (int i = 0; i < boat_show::pager_dot_count; ++i) {
    auto& dot = ui::add<ui::image>(dots, "dot").size(dot_size);
    // All dots start white, with none marked as the current page. The two colors for that are
    // given to the menu above.
    dot.background(theme::shapes::round(engine::colors::white));
    menu.pager_dots.push_back(&dot);
  }
  theme::icon_button(pager, "icon_chevron_right").named("next_page").on_tap([&menu] {
    menu.next_page();
  });
}

// The menu gets the label but not the card around it. The card starts hidden and its label with
// it, so a text set on the label is not seen until the card is shown.
void add_status(menu_showroom& menu, ui::element& screen) {
  auto& card = theme::row(screen, theme::spacing)
                   .named("show_status")
                   .at(ui::anchor::center, {0, -160})
                   .padding({theme::margin, theme::spacing})
                   .background(theme::shapes::panel);
  theme::icon(card, "icon_cloud_off", 40, palette::muted);
  menu.status_line = &theme::text(card, "", theme::styles::heading);
  card.hide();
}

}  // namespace

void build_showroom_panel(stage& stage) {
  // The game's showroom must be set before this runs, since it is dereferenced at once.
  garage& hall = *stage.game.showroom;
  // The show is paged by its bays: the hall keeps one page of them.
  if (std::ssize(hall.garage_spots) > boat_show::num_to_fetch) {
    // Drops spots from the end and never adds any: if a page held 10, a hall of 12 would lose its
    // last two and a hall of 8 would stay as it is.
    hall.garage_spots.resize(boat_show::num_to_fetch);
  }

  // The screen starts hidden. The HUD gets it twice: as the component, to call the menu, and as an
  // object in its list of panels.
  auto& screen = theme::screen(stage.panels, "showroom_panel").hide();
  auto& menu = screen.object().add<menu_showroom>();
  stage.hud.menu_showroom = &menu;
  stage.hud.panels.push_back(&screen.object());
  // The index is read when the event fires, not when the listener is added, so the menu gets the
  // bay of that moment. The menu and the hall must both live as long as the listener.
  hall.EVENT_bay_changed.listen(
      [&menu, &hall] { menu.garage_index_changed(hall.current_garage_spot_index); });

  auto& area = theme::safe_area(screen);
  // The arrows and the countdown go in the safe area, while the sheet, pager and status are placed
  // on the screen itself.
  add_bay_controls(hall, menu, area);
  add_countdown(menu, area);
  add_entry_sheet(menu, screen);
  add_pager(menu, screen);
  add_status(menu, screen);
}

// Uses two levels. The holder carries the button_showroom component and is returned to the caller,
// while the component's root is the button inside it. The component can thus switch the button on
// and off without switching itself off, and the caller can show or hide the holder without
// changing the button's own state.
scene_object& build_boat_show_button(ui::element& area, menu_garage& menu) {
  auto& holder = ui::add(area, "boat_show").at(ui::anchor::top_right, {0, -theme::gap});
  auto& door = holder.object().add<button_showroom>();
  // The component knows nothing of the garage menu, and this callback is its way there. A tap goes
  // to the component first.
  door.open_show = [&menu] { menu.toggle_showroom(); };

  auto& button = theme::button(holder, theme::looks::card, "")
                     .named("boat_show_button")
                     .width(button_width)
                     .height(button_height)
                     .on_tap([&door] { door.toggle_click(); });
  // Its two lines and the countdown under them keep their room when text is drawn larger.
  theme::grows_with_text(button, {button_width, button_height});
  door.root = &button.object();
  auto& face = theme::row(button, theme::spacing).padding({theme::spacing, theme::gap});
  theme::icon(face, "icon_trophy", 40, palette::gems);
  auto& lines = theme::column(face, 2).grow();
  door.text_status = &theme::text(lines, "", theme::styles::heading.sized(24));
  door.text_time = &theme::text(lines, "", theme::styles::number.colored(palette::gems));
  // The badge is a child of the button, so it disappears with it.
  door.exclamation =
      &theme::badge(button, "!", palette::danger).at(ui::anchor::top_right, {0, 12}).object();
  // Must come before the load: switching the button off afterwards would undo a load that had
  // already shown it.
  door.root->set_active(false);
  // Comes last, when the callback, root, labels and badge are all set, so the load cannot meet a
  // pointer that is still unset.
  door.load_metadata();
  return holder.object();
}

}  // namespace kelvara
