/*
 * Builds the pages a player passes through to find a race: one or two players, public or private,
 * the settings or room code, then connecting and waiting. The pages are siblings under one root,
 * each made hidden by a shared helper that stores its object in the menu_multiplayer. Widgets
 * report to that menu, except on the page of match modes, where taps switch the HUD's state
 * directly. The menu is also given to the photon object as its lobby, so the network side can
 * reach it.
 */
#include "scenes/lobby/lobby.h"

#include "engine/ui/ui.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "online/match/menu_multiplayer.h"
#include "online/match/tile_multiplayer_settings.h"
#include "online/match/zu_photon.h"
#include "online/zu_mobile.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace palette = theme::palette;

// Wide enough for the longest pitch on one line at 16 px.
constexpr float choice_width = 400;
constexpr float code_size = 120;

/// A dimmed page under a question, with a line beneath it. It gives the row for the answers.
ui::element& add_page(ui::element& root, scene_object*& page, std::string name,
                      std::string question, std::string explanation, ui::label** title = nullptr) {
  // Each page starts hidden inside a root that is hidden too, so both have to be shown before a
  // page can be seen.
  auto& step = theme::screen(root, std::move(name))
                   .background(palette::scrim)
                   .enter(ui::entrance::fade)
                   .hide();
  // The reference writes straight into the menu's field, so the caller picks which page pointer is
  // filled simply by passing it.
  page = &step.object();
  auto& room = theme::safe_area(step).column(theme::spacing).justify(ui::align::center);
  auto& heading = theme::text(room, std::move(question), theme::styles::title).centered();
  // Only a page whose heading changes later passes a title; the connecting page is the one that
  // does.
  if (title != nullptr) {
    *title = &heading;
  }
  theme::text(room, std::move(explanation), theme::styles::body.colored(palette::muted)).centered();
  // Stretching gives cards in one row the same height, which the private page needs to line up its
  // two buttons.
  return theme::row(room, theme::spacing)
      .justify(ui::align::center)
      .stretch_items()
      .padding({0, theme::gap});
}

// Returns the tile itself, so that the caller can attach the tap that sets one choice apart from
// another.
theme::tile_view& add_choice(ui::parent parent, const char* name, const char* title,
                             const char* icon, const char* pitch) {
  auto& tile = theme::tile(parent, title, icon, pitch).named(name).width(choice_width);
  tile.picture->size(144).set_color(palette::water);
  tile.title->set_style(theme::styles::title);
  return tile;
}

void add_main_page(menu_multiplayer& menu, ui::element& root) {
  auto& choices = add_page(root, menu.multiplayer_main, "multiplayer_main", "WHO DO YOU RACE?",
                           "The computer's field at every venue, or one other racer online.");
  add_choice(choices, "mode_single", "ONE PLAYER", "icon_player",
             "Events, brackets and rivals on the world map.")
      .on_tap([&menu] { menu.toggle_mode_single(); });
  add_choice(choices, "mode_two_players", "TWO PLAYERS", "icon_multiplayer",
             "Heads up against one racer online.")
      .on_tap([&menu] { menu.toggle_mode_multiplayer(); });
}

// Takes the HUD because picking public or private only moves to another menu state; the menu is
// needed just to store the page.
void add_modes_page(menu_multiplayer& menu, ui::element& root, ui_hud& hud) {
  auto& choices = add_page(root, menu.multiplayer_modes, "multiplayer_modes", "FIND A RIVAL",
                           "Race whoever is looking, or someone you know.");
  add_choice(choices, "mode_public", "PUBLIC MATCH", "icon_globe",
             "Matched with a racer of your standing.")
      .on_tap([&hud] { hud.switch_menu(menu_state::multiplayer_public, true); });
  add_choice(choices, "mode_private", "PRIVATE MATCH", "icon_lock",
             "Share a four-digit code with a friend.")
      .on_tap([&hud] { hud.switch_menu(menu_state::multiplayer_private, true); });
}

void add_public_page(menu_multiplayer& menu, ui::element& root) {
  auto& row = add_page(root, menu.multiplayer_public, "multiplayer_public", "PUBLIC MATCH",
                       "Choose who you may be matched with.");
  // Twice the choice width, so this single card is 800 wide, as much as the two cards on the
  // private page without their gap.
  auto& card = theme::card(row).width(2 * choice_width).padding(theme::spacing);
  menu.ui_toggle_unranked = &theme::toggle_row(card, "UNRANKED", "icon_flag").named("unranked");
  // The switch and the handler have opposite senses: turning UNRANKED on calls
  // toggle_ranked(false). Drop the negation and each player gets the other kind of race.
  menu.ui_toggle_unranked->on_change([&menu](bool on) { menu.toggle_ranked(!on); });
  theme::text(card, "Off: a ranked race against racers of a similar rating.", theme::styles::note);
  theme::divider(card);
  menu.ui_toggle_license_any =
      &theme::toggle_row(card, "ANY LICENSE", "icon_license").named("any_license");
  // Inverted in the same way: with ANY LICENSE on, matching by licence is off.
  menu.ui_toggle_license_any->on_change([&menu](bool on) { menu.toggle_match_license(!on); });
  theme::text(card, "Off: only racers under your boat's own licence.", theme::styles::note);
  // The same rule as between the two switches, so the button does not crowd the last note.
  theme::divider(card);
  theme::primary_button(card, "FIND A MATCH", "icon_search").named("matchmake").on_tap([&menu] {
    menu.toggle_matchmake();
  });
}

void add_private_page(menu_multiplayer& menu, ui::element& root) {
  auto& row = add_page(root, menu.multiplayer_private, "multiplayer_private", "PRIVATE MATCH",
                       "One of you hosts and reads out the code; the other types it in.");
  auto& host = theme::card(row).width(choice_width).padding(theme::spacing);
  theme::header(host, "HOST");
  theme::icon(host, "icon_key", 96, palette::water).align_self(ui::align::center);
  theme::paragraph(host, "Open a room and get a code for your rival.");
  // The spacer takes up the room left in the stretched card and pushes the button to its foot,
  // level with JOIN RACE in the other card.
  theme::spacer(host);
  auto& host_button =
      theme::primary_button(host, "HOST A RACE", "icon_flag").named("host").on_tap([&menu] {
        menu.toggle_private_host();
      });

  auto& join = theme::card(row).width(choice_width).padding(theme::spacing);
  theme::header(join, "JOIN");
  theme::paragraph(join, "Type the code that your rival's screen shows.");
  // The field accepts no more than passcode_digits characters, so a text of that length is a whole
  // code. The test for the leading button below relies on this.
  menu.passcode_input = &theme::input_field(join, "passcode", "CODE")
                             .max_length(menu_multiplayer::passcode_digits)
                             .accept(ui::input_filter::letters_and_digits);
  // Submitting the field does the same as the JOIN RACE button. The submitted text is ignored,
  // because the menu has already been given it through update_pin.
  menu.passcode_input->on_submit([&menu](const std::string&) { menu.toggle_private_join(); });
  theme::spacer(join);
  auto& join_button =
      theme::primary_button(join, "JOIN RACE", "icon_invite").named("join").on_tap([&menu] {
        menu.toggle_private_join();
      });
  // One orange action: hosting until a whole code is typed, then joining with it.
  const auto lead_with = [&host_button, &join_button](bool joining) {
    host_button.set_look(joining ? theme::looks::secondary : theme::looks::primary);
    join_button.set_look(joining ? theme::looks::primary : theme::looks::secondary);
  };
  // Called once by hand, since no change has been reported yet and both buttons were made with the
  // primary look.
  lead_with(false);
  // lead_with is captured by value because the local lambda ends with this function, while the
  // field keeps the handler. The buttons it refers to belong to the page and live on.
  menu.passcode_input->on_change([&menu, lead_with](const std::string& typed) {
    menu.update_pin(typed);
    // With a four-character code, the fourth character gives the lead to JOIN RACE, and deleting
    // it hands the lead back to HOST A RACE.
    lead_with(std::ssize(typed) == menu_multiplayer::passcode_digits);
  });
}

// Heading, spinner and status line are all kept by the menu, so one page can serve the different
// stages of a connection. The status starts empty.
void add_connecting_page(menu_multiplayer& menu, ui::element& root) {
  auto& row = add_page(root, menu.multiplayer_connecting, "multiplayer_connecting", "CONNECTING",
                       "Back leaves the lobby's search at any time.", &menu.connecting_title);
  auto& card = theme::card(row).width(2 * choice_width).padding(theme::spacing);
  card.align_items(ui::align::center);
  menu.connecting_spinner = &theme::spinner(card, 64).object();
  menu.connecting_status = &theme::paragraph(card, "").centered();
}

// The host of a private room and a player waiting in a public one get separate pages, because the
// first must show a code and the second the terms of the match.
void add_waiting_pages(menu_multiplayer& menu, ui::element& root) {
  auto& code_row =
      add_page(root, menu.multiplayer_private_waiting, "multiplayer_private_waiting",
               "YOUR ROOM CODE", "Read it out to your rival: the race starts when they join.");
  auto& code_card = theme::card(code_row).width(2 * choice_width).padding(theme::spacing);
  code_card.align_items(ui::align::center);
  // Empty until the menu writes the room's code into it, so the page should not be shown before
  // there is one.
  menu.passcode_display = &theme::text(code_card, "", theme::styles::hero.sized(code_size))
                               .named("room_code")
                               .centered();
  auto& line = theme::row(code_card).justify(ui::align::center);
  // Not kept by the menu, unlike the spinner on the connecting page: it is seen whenever its page
  // is.
  theme::spinner(line, 32);
  theme::text(line, "Waiting for your rival", theme::styles::body);

  auto& wait_row = add_page(root, menu.multiplayer_public_waiting, "multiplayer_public_waiting",
                            "PUBLIC MATCH", "Your room is open: the first racer to find it joins.");
  auto& wait_card = theme::card(wait_row).width(2 * choice_width).padding(theme::spacing);
  wait_card.align_items(ui::align::center);
  theme::spinner(wait_card, 64);
  // Starts with the menu's own constant, so that the wording has one source. The label is kept so
  // the menu can change it during the wait.
  menu.public_multiplayer_wait_text =
      &theme::text(wait_card, std::string{menu_multiplayer::_public_multiplayer_wait_string},
                   theme::styles::heading);
  theme::divider(wait_card);
  auto& terms = theme::row(wait_card, theme::gap).justify(ui::align::center).named("match_terms");
  theme::icon(terms, "icon_flag", 28, palette::water);
  // The component sits on the row itself and writes to a single label, which is assigned right
  // after; the menu keeps the component and not the label.
  auto& tile = terms.object().add<tile_multiplayer_settings>();
  tile.value = &theme::text(terms, "", theme::styles::strong).named("match_terms_value");
  menu.public_match_settings = &tile;
}

}  // namespace

// Call this when the stage has its panels and HUD, and when root.mobile and its photon object
// exist, since both are dereferenced without a check.
void build_lobby(stage& stage) {
  auto& root = theme::screen(stage.panels, "menu_multiplayer").hide();
  stage.hud.panels.push_back(&root.object());
  auto& menu = root.object().add<menu_multiplayer>();
  stage.hud.menu_multiplayer = &menu;
  // A plain pointer to a component on the root, so the root has to outlive its use by the network
  // side.
  stage.root.mobile->photon->lobby = &menu;

  // Each call fills its own page's fields in the menu, and until the last has run some are unset;
  // let nothing open the lobby in between.
  add_main_page(menu, root);
  add_modes_page(menu, root, stage.hud);
  add_public_page(menu, root);
  add_private_page(menu, root);
  add_connecting_page(menu, root);
  add_waiting_pages(menu, root);
}

}  // namespace kelvara
