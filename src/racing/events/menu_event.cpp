/*
 * Walks the player from the length through the mode and the sponsor to the event board, showing
 * one window at a time. Each choice is written to the shared race_career before the next step
 * opens, so later steps read their labels and prices from there. The board is drawn from the state
 * of the event and decides whether the player can race on, go to the map or only return. Leaving
 * for a race keeps the event current, while leaving for the map or the garage gives it up first.
 */
#include "racing/events/menu_event.h"

#include "boat_model/boat_profile.h"
#include "engine/core/text.h"
#include "engine/ui/ui.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "racing/events/race_career.h"
#include "racing/events/tournament_board.h"
#include "simulation/boat/boat.h"

namespace kelvara {
namespace {

constexpr float whoosh_pitch = 0.5f;

race_career& career() {
  return *race_career::current;
}

void set_all(const std::vector<ui::label*>& labels, const std::string& text) {
  for (ui::label* label : labels) {
    label->set_text(text);
  }
}

}  // namespace

void menu_event::show_window(const scene_object* window) {
  // A null window matches none of the groups, so it hides them all.
  for (scene_object* each : {group_length, group_type, group_sponsor, group_event, group_banner,
                             group_timeslip, group_promo}) {
    each->set_active(each == window);
  }
}

void menu_event::load_length() {
  const Location& venue = *career().current_location;
  set_all(venue_labels, fmt::format("{} at {}, {}", career().current_event->title(), venue.title,
                                    venue.subtitle));
  // A championship has no choice of length: it is set to the quarter mile and the player lands on
  // the mode step at once.
  if (career().current_event->type == event_type::championship) {
    toggle_length(race_length::drag_quarter);
  } else {
    show_window(group_length);
  }
}

void menu_event::toggle_length(race_length length) {
  career().set_race_distance(length);
  load_type();
}

void menu_event::load_type() {
  show_window(group_type);
  // The index was set together with the distance just before this step, so its labels are
  // refreshed here.
  update_target_times();
  for (scene_object* blocker : mode_blockers) {
    blocker->set_active(career().current_event->type == event_type::rival);
  }
}

void menu_event::toggle_type(race_mode mode) {
  career().race_mode = mode;
  load_sponsor();
}

void menu_event::load_sponsor() {
  show_window(group_sponsor);
  for (std::size_t i = 0; i < tile_sponsors.size(); ++i) {
    // Tier 0 is the free one and has no tile: tile 0 shows tier 1, tile 1 shows tier 2. With more
    // tiles than paid tiers, at() throws.
    tile_sponsors[i].load_metadata(career().price(career().sponsor_payouts.at(i + 1)),
                                   career().current_event->type);
  }
}

void menu_event::toggle_sponsor(const sponsor_payout& priced) {
  // When the entry is refused the sponsor window stays open, so another tier can be picked.
  if (career().enter_with(priced)) {
    load_tournament_board();
  }
}

void menu_event::toggle_dial_in() {
  zu::core->menu->info_stripe->send_dial_in(GameManager::instance->current_boat->profile,
                                            [this] { update_target_times(); });
}

void menu_event::update_target_times() {
  const float dial_in = current_profile().engine_profile().tuning_profile().dial_in_time;
  set_all(dial_in_displays, engine::format_fixed(dial_in, 3));
  set_all(index_displays, engine::format_fixed(career().index_current, 3));
}

void menu_event::load_tournament_board() {
  const race_event& event = *career().current_event;
  const bool finished = event.stage == event_stage::finished;
  // An eliminated player is through with the event although its stage never reached finished, so
  // the two cases are kept apart for the buttons below.
  const bool over = finished || career().eliminated();

  show_window(group_event);
  event_icon->set_sprite(event.badge());
  event_title->set_text(career().current_location->title);
  event_class->set_text(career().event_class());
  event_status->set_text(std::string{career().event_status()});
  // Once the event is over its purse stays on the sheet, which would otherwise stand half empty.
  prizes.load_metadata(career().current_sponsor.prize_list(event.type));
  update_target_times();
  // These two exclude each other by mode, and a heads-up race shows neither.
  button_dial_in->set_active(!over && career().race_mode == race_mode::drag_bracket);
  group_event_index->set_active(!over && career().race_mode == race_mode::drag_indexed);
  // The tutorial can be raced with no boat, and the map cannot.
  const bool map_open = finished && !current_profile().is_empty;
  // While rounds remain this reads GO. Once finished it reads MAP, provided there is a boat. After
  // an elimination it is hidden and the return button alone leads out.
  button_go->show(!over || map_open).set_text(finished ? "MAP" : "GO");
  button_return->set_active(over);
  tournament_board->load_metadata();
}

void menu_event::on_enable() {
  // The flag is cleared as it is read, so one request loads the board once and later showings
  // leave it as it stands.
  if (std::exchange(board_due_, false)) {
    load_tournament_board();
  }
}

void menu_event::toggle_race() {
  zu::core->audio->Play("fx_confirm");
  // A bracket round judged against no dial-in at all can only be lost: ask for one first, and
  // go on once it is set.
  const bool bracket_round = career().current_event->stage != event_stage::finished &&
                             career().race_mode == race_mode::drag_bracket;
  if (bracket_round && current_profile().engine_profile().tuning_profile().dial_in_time <= 0) {
    info_stripe& messages = *zu::core->menu->info_stripe;
    messages.send_message("icon_timer",
                          "A bracket race needs a dial-in: the time you expect your boat to run.");
    messages.send_dial_in(GameManager::instance->current_boat->profile, [this] {
      update_target_times();
      // With a time above zero the second pass skips the question and goes on to the race. Without
      // one the player stays on the board, and nothing asks again until the button is pressed.
      if (current_profile().engine_profile().tuning_profile().dial_in_time > 0) {
        toggle_race();
      }
    });
    return;
  }
  if (career().current_event->stage == event_stage::finished) {
    // The event is left before the state changes. The race branch must not do this, as the round
    // is run for the event that is still current.
    career().leave_event();
    GameManager::instance->clamp_to(game_state::world_map);
  } else {
    GameManager::instance->clamp_to(game_state::race);
  }
  // Nothing may be pressed a second time while the curtain closes.
  show_window(nullptr);
}

void menu_event::toggle_return_to_map() {
  rain_.stop();
  show_window(nullptr);
  career().leave_event();
  GameManager::instance->clamp_to(game_state::garage);
  zu::core->audio->Play("fx_whoosh_large", whoosh_pitch);
}

}  // namespace kelvara
