/*
 * Runs the boat show's screen: it loads one page of entrants into the garage bays, shows the entry
 * of the bay in view, and casts votes. Index i in current_entries belongs to bay i, and the entry
 * panel, the vote button and voting all rely on that match. refresh() locks paging through
 * page_load_in_progress, and end_page_load() lifts the lock, normally after a short pause. A vote
 * hides the controls until its answer comes, then redraws the entry from the updated votes and
 * save data.
 */
#include "online/showroom/menu_showroom.h"

#include <exception>

#include "boat_model/boat_profile.h"
#include "engine/core/clock.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/label.h"
#include "framework/game_manager.h"
#include "framework/zu.h"
#include "garage/home/garage.h"
#include "online/showroom/button_showroom.h"
#include "online/zu_mobile.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"

namespace kelvara {

zu_playfab& menu_showroom::playfab() const {
  return *zu::core->mobile->playfab;
}

void menu_showroom::load_metadata() {
  if (!is_initialized) {
    init();
  }
  showroom = GameManager::instance->showroom;
  showroom->showroom = true;
  // Puts the last tick one interval before zero, so the countdown is filled in on the first update
  // with a clock above 0.
  last_tick_time = -tick_interval_seconds;
  refresh();
}

void menu_showroom::init() {
  is_initialized = true;
  tick_interval_seconds = 1;
  pages = {};
  current_entries.clear();
  show_dots();
}

void menu_showroom::show_dots() {
  // Runs over the dots the scene really bound, so a list of another length than pager_dot_count is
  // not overrun.
  for (int i = 0; i < std::ssize(pager_dots); ++i) {
    pager_dots[i]->set_color(i == pages.selected_dot ? pager_selected_dot : pager_unselected_dot);
  }
}

// Null hides the whole element around the line, not just its text.
void menu_showroom::show_status(const char* text) {
  status_line->set_text(text == nullptr ? "" : text);
  status_line->parent_element()->show(text != nullptr);
}

// Gives null for a bay without an entry: on a page of 4 entries, bays 4 and 5 have none. The
// pointer leads into current_entries, so it must not be kept across a refresh, which clears that
// list.
const zu_playfab_boat_contest_entry* menu_showroom::entry_at(int spot_index) const {
  return spot_index >= 0 && spot_index < entry_count() ? &current_entries[spot_index] : nullptr;
}

void menu_showroom::refresh() {
  // One load at a time. The flag stays set through the pause after the answer, so calls in that
  // time are dropped, not queued.
  if (page_load_in_progress) {
    return;
  }
  page_load_in_progress = true;
  showroom->current_garage_spot_index = 0;
  pager_root->set_active(false);
  boat_entry_root->set_active(false);
  show_status(nullptr);
  if (!playfab().playfab_is_logged_in()) {
    show_status(offline_text);
  }
  playfab().boat_contest_get_entries(
      pages.current_offset, boat_show::num_to_fetch,
      [this](std::optional<std::vector<zu_playfab_boat_contest_entry>> entries,
             std::optional<zu_playfab_error> error) {
        // The old page is cleared before the answer is looked at, so after a failure no earlier
        // entrant stays in view or open to votes.
        current_entries.clear();
        for (garage_spot* spot : showroom->garage_spots) {
          spot->clear();
        }
        // With the screen hidden there is nothing to fill, so the lock is lifted without the pause
        // and the bays stay empty.
        if (!object().active_in_hierarchy()) {
          end_page_load();
          return;
        }
        // Started ahead of the error check so that a failed page also gets its pager back;
        // otherwise the player could not leave it.
        start(pause_routine());
        if (error || !entries) {
          if (error) {
            log::warning("Showroom: {}", error->GenerateErrorReport());
          }
          const bool offline =
              error && error->error_code == zu_playfab_error::ERROR_CODE::NOT_SIGNED_IN;
          show_status(offline ? offline_text : no_answer_text);
          return;
        }
        // Only an empty first page means that nobody has entered. With 12 entrants the full second
        // page still offers a third, which comes back empty at offset 12, and no text is shown
        // there.
        show_status(entries->empty() && pages.current_offset == 0 ? empty_text : nullptr);
        for (std::size_t i = 0; i < entries->size(); ++i) {
          zu_playfab_boat_contest_entry& entry = (*entries)[i];
          // Added even when its boat cannot be shown, to keep indexes and bays in step: if entry 2
          // failed to download, bay 2 stays empty and entry 3 still stands in bay 3.
          current_entries.push_back(entry);
          if (entry.download_error || entry.boat == nullptr || i >= showroom->garage_spots.size()) {
            continue;
          }
          garage_spot& spot = *showroom->garage_spots[i];
          // A profile that cannot be read costs only its own bay; the loop goes on with the rest
          // of the page.
          try {
            spot.boat->load_profile(entry.boat);
            spot.boat->lock_position();
          } catch (const std::exception& problem) {
            log::error("Showroom [BOAT PROFILE ERROR]: Error while deserializing boat profile.\n{}",
                       problem.what());
            spot.clear();
          }
        }
        showroom->update_camera();
        showroom->update_boats();
      });
}

routine menu_showroom::pause_routine() {
  // One pause at a time; a second routine would lift the lock on its own, later count.
  if (waiting_to_enable) {
    co_return;
  }
  waiting_to_enable = true;
  co_await seconds(page_pause_seconds);
  end_page_load();
}

void menu_showroom::end_page_load() {
  page_load_in_progress = false;
  waiting_to_enable = false;
  pager_root->set_active(true);
}

void menu_showroom::next_page() {
  // A page counts as having a successor only when it holds exactly 6 entries, so a page of 4 is
  // the last and the call does nothing.
  if (pages.next_page(entry_count())) {
    show_dots();
    refresh();
  }
}

void menu_showroom::prev_page() {
  if (pages.prev_page()) {
    show_dots();
    refresh();
  }
}

void menu_showroom::garage_index_changed(int spot_index) {
  const zu_playfab_boat_contest_entry* entry = entry_at(spot_index);
  if (entry == nullptr) {
    boat_entry_root->set_active(false);
    return;
  }
  boat_entry_vote_count->set_text(boat_show::vote_line(entry->total_votes));
  // Without a downloaded boat there is no name to read, and entry_boat_name() makes one from the
  // player's id.
  const std::string* own_name =
      entry->boat != nullptr ? &entry->boat->custom_profile.name : nullptr;
  const std::string name = boat_show::entry_boat_name(own_name, entry->player_playfab_id);
  boat_entry_name->plain().set_text(name);
  boat_entry_description->set_text(boat_show::entry_description(
      name, boat_show::entry_owner_name(entry->player_display_name, entry->player_playfab_id),
      boat_entry_description_format));
  setup_vote_button(spot_index);
  boat_entry_root->set_active(true);
}

void menu_showroom::setup_vote_button(int spot_index) {
  const zu_playfab_boat_contest_entry* entry = entry_at(spot_index);
  if (entry == nullptr) {
    return;
  }
  // An unknown calendar counts as voting closed, so the button cannot be pressed before the
  // server's time is known.
  const auto now = boat_show_calendar_of(playfab());
  const boat_show::vote_button state =
      boat_show::vote_button_for(zu::core->save->boat_contest_playfab_ids, entry->player_playfab_id,
                                 now.has_value() && now->voting_open);
  boat_entry_button->set_text(state.voted ? "VOTED" : "VOTE");
  boat_entry_button->set_interactable(state.usable);
  const boat_show::vote_colors colors = boat_show::vote_colors_for(
      state.usable, boat_entry_vote_enabled_color, boat_entry_vote_disabled_color);
  const ui::button_face face{boat_entry_button_shape.filled(colors.background)
                                 .outlined(boat_entry_button_outline_width, colors.outline),
                             boat_entry_button_ink};
  // Both states get the same face because the colours above already tell usable from not.
  boat_entry_button->set_look({.normal = face, .disabled = face});
}

void menu_showroom::cast_vote() {
  const int spot_index = showroom->current_garage_spot_index;
  const zu_playfab_boat_contest_entry* entry = entry_at(spot_index);
  if (cast_vote_in_progress || entry == nullptr) {
    return;
  }
  cast_vote_in_progress = true;
  pager_root->set_active(false);
  button_next_boat->set_active(false);
  button_prev_boat->set_active(false);
  boat_entry_button->set_interactable(false);
  // Copied, because a refresh may clear current_entries, and the entry with it, before the answer
  // comes.
  const std::string voted_for = entry->player_playfab_id;
  playfab().boat_contest_vote_for_boat(
      voted_for, [this, spot_index, voted_for](std::optional<bool> /*done*/,
                                               std::optional<zu_playfab_error> error) {
        if (error) {
          log::warning("Showroom: {}", error->GenerateErrorReport());
        } else {
          // The page may have moved on while the vote was out: find the entry by its player.
          for (zu_playfab_boat_contest_entry& shown : current_entries) {
            if (shown.player_playfab_id == voted_for) {
              ++shown.total_votes;
            }
          }
          // setup_vote_button() reads this list, so the id must be in it before the redraw below
          // for the button to say "VOTED".
          zu::core->save->boat_contest_playfab_ids.push_back(voted_for);
          zu::core->save->save_core_data();
        }
        cast_vote_in_progress = false;
        // A page load that is still running keeps the pager hidden; its own end will show it.
        if (!page_load_in_progress) {
          pager_root->set_active(true);
        }
        button_next_boat->set_active(true);
        button_prev_boat->set_active(true);
        boat_entry_button->set_interactable(true);
        // Goes through setup_vote_button(), which replaces the plain "interactable" set just above
        // with the state that the votes and the calendar allow.
        garage_index_changed(spot_index);
      });
}

void menu_showroom::on_update() {
  const double now = engine::clock().real_time();
  if (now > last_tick_time + tick_interval_seconds) {
    tick();
    last_tick_time = now;
  }
}

void menu_showroom::tick() {
  const auto now = boat_show_calendar_of(playfab());
  if (!now) {
    text_timer_label->set_text("BOAT SHOW");
    text_timer->set_text("--");
    return;
  }
  const boat_show::screen_countdown countdown = boat_show::countdown_of(*now);
  text_timer_label->set_text(countdown.label);
  text_timer->set_text(boat_show::long_countdown(countdown.seconds));
}

void menu_showroom::on_disable() {
  // If the screen closed during a load and the pause did not finish, the lock would stay set and
  // refresh() would load nothing on reopening.
  if (page_load_in_progress) {
    end_page_load();
  }
}

}  // namespace kelvara
