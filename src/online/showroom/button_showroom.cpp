/*
 * Drives the garage button of the boat show. Once a second on_update() runs tick(), which hides
 * the button until the player is signed in and the server's time is known, then asks for the
 * entrant count. The answer stores the count and passes the current phase to set_state(), which
 * fills in the texts and the mark and notes whether a tap offers entry. toggle_click() works from
 * that stored state, so a tap follows what the button last showed.
 */
#include "online/showroom/button_showroom.h"

#include "boat_model/boat_profile.h"
#include "engine/core/clock.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/widgets/label.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/zu.h"
#include "online/zu_mobile.h"
#include "simulation/boat/boat.h"

namespace kelvara {

// If either window is unknown the whole calendar is none, which lets callers tell "not known yet"
// from "closed". A missing time span alone does not spoil the calendar: it becomes 0.
std::optional<boat_show_calendar> boat_show_calendar_of(const zu_playfab& playfab) {
  const auto submission_open = playfab.boat_contest_submission_is_active();
  const auto voting_open = playfab.boat_contest_voting_is_active();
  if (!submission_open || !voting_open) {
    return std::nullopt;
  }
  return boat_show_calendar{
      .submission_open = *submission_open,
      .voting_open = *voting_open,
      .submission_until = playfab.boat_contest_submission_time_until().value_or(0),
      .submission_remaining = playfab.boat_contest_submission_time_remaining().value_or(0),
      .voting_until = playfab.boat_contest_voting_time_until().value_or(0),
      .voting_remaining = playfab.boat_contest_voting_time_remaining().value_or(0),
  };
}

zu_playfab& button_showroom::playfab() const {
  return *zu::core->mobile->playfab;
}

void button_showroom::load_metadata() {
  if (is_initialized) {
    return;
  }
  is_initialized = true;
  tick_interval_seconds = 1;
  // With -1 here and an interval of 1, the first on_update() ticks as soon as the clock reads
  // above 0.
  last_tick_time = -1;
}

void button_showroom::on_update() {
  const double now = engine::clock().real_time();
  // Counted from the last tick rather than on a fixed grid: after a tick at 12.4 the next one
  // comes on the first frame past 13.4.
  if (now > last_tick_time + tick_interval_seconds) {
    tick();
    last_tick_time = now;
  }
}

void button_showroom::tick() {
  zu_playfab& client = playfab();
  const bool shown = client.playfab_is_logged_in() && client.last_server_time_utc().has_value();
  root->set_active(shown);
  if (!shown) {
    return;
  }
  // The phase is set only in the answer, because face_of() needs the entrant count as well as the
  // calendar. When the call fails, the last face stays up.
  client.boat_contest_get_current_entrant_count(
      false, [this](std::optional<int> count, std::optional<zu_playfab_error> error) {
        if (!count) {
          // Another count on its way is no fault: its answer will do.
          if (error && error->error_code !=
                           zu_playfab_error::ERROR_CODE::IDENTICAL_REQUEST_ALREADY_PENDING) {
            log_call_failure(*error, error->GenerateErrorReport());
          }
          return;
        }
        // Read when the answer arrives, since a window may have opened or closed while the request
        // was out.
        const auto now = boat_show_calendar_of(playfab());
        if (!now) {
          return;
        }
        current_entrant_count = *count;
        set_state(boat_show::phase(*now));
      });
}

void button_showroom::set_state(BOAT_CONTEST_STATE state) {
  const auto now = boat_show_calendar_of(playfab());
  if (!now) {
    return;
  }
  current_state = state;
  const boat_show::button_face face = boat_show::face_of(
      state, *now, playfab().boat_contest_has_submitted_boat(), current_entrant_count);
  text_status->set_text(face.status);
  text_time->set_text(timespan_stringify(face.countdown));
  exclamation->set_active(face.mark);
  offers_entry_ = face.offers_entry;
}

void button_showroom::toggle_click() {
  info_stripe& stripe = *zu::core->menu->info_stripe;
  // This is also the starting value of current_state, so a tap before the first count has come
  // gets this message too.
  if (current_state == BOAT_CONTEST_STATE::SUMISSION_STARTING) {
    stripe.send_message("icon_trophy", "Get READY for the next BOAT SHOW! Submissions open SOON!");
    return;
  }
  if (current_state == BOAT_CONTEST_STATE::SUBMISSION_IN_PROGRESS && offers_entry_) {
    const kelvara::boat* current = GameManager::instance->current_boat;
    if (current == nullptr || current->profile == nullptr || current->profile->is_empty) {
      stripe.send_message("icon_boat", "Choose a bay with a boat in it to enter the show.");
      return;
    }
    // The name is the player's own text; escaping makes any tags in it show as typed instead of
    // being read as markup.
    const std::string name = ui::escape_tags(current->profile->get_name());
    stripe.send_yes_no("icon_trophy", "SUBMIT '" + name + "' to THIS WEEK'S boat show?",
                       [this] { submit_current_boat(); });
    return;
  }
  if (open_show) {
    open_show();
  }
}

void button_showroom::submit_current_boat() {
  // Looked up again because the "yes" comes later than the question, and the current boat may have
  // gone by then.
  const kelvara::boat* current = GameManager::instance->current_boat;
  if (current == nullptr) {
    return;
  }
  playfab().boat_contest_submit_boat(
      current->profile,
      [this](std::optional<engine::date_time> /*stored*/, std::optional<zu_playfab_error> error) {
        info_stripe& stripe = *zu::core->menu->info_stripe;
        if (error) {
          log_call_failure(*error, error->GenerateErrorReport());
          // A refusal for size is the player's to mend; anything else may pass by itself.
          stripe.send_message("icon_info", error->upload_refusal().value_or(
                                               "Something went wrong during the submission "
                                               "process.. Please try again later."));
          return;
        }
        stripe.send_message("icon_trophy",
                            "CONGRATULATIONS! You have been entered into the SHOWCASE!");
        // Brings the button up to date at once instead of at the next second's tick.
        tick();
      });
}

}  // namespace kelvara
