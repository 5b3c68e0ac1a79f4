/*
 * Writes an event with rounds left to a record and rebuilds it from that record later. Racers are
 * linked by pointers in memory, so save_running_event turns each link into a place in one list,
 * with the player at 0 and -1 for nobody. resume_event turns the places back into pointers. It
 * first checks the venue, the player's boat and the rivals' boats, and replaces the career's event
 * only once these are all found and readable.
 */
#include <algorithm>
#include <array>

#include "boat_model/boat_profile.h"
#include "framework/game_manager.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/home/garage.h"
#include "garage/home/garage_spot.h"
#include "racing/events/race_career.h"
#include "saves/records/boat_record.h"
#include "saves/running_event.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"

namespace kelvara {
namespace {

/// A racer's runs, in the order that the record keeps them.
constexpr std::array runs_of_racer{
    &racer::time_block_test,          &racer::time_block_quick_race,
    &racer::time_block_rival_1,       &racer::time_block_rival_2,
    &racer::time_block_rival_3,       &racer::time_block_qualifiers,
    &racer::time_block_qualifier_1,   &racer::time_block_qualifier_2,
    &racer::time_block_elimination_1, &racer::time_block_elimination_2,
    &racer::time_block_elimination_3, &racer::time_block_elimination_4,
};
// Checks the count only. Reordering the list would still compile, but would load saved runs into
// the wrong rounds.
static_assert(runs_of_racer.size() == std::tuple_size_v<decltype(event_racer_record::runs)>);

/// The boat that a computer racer brings to an event of that class.
std::shared_ptr<boat_profile>& class_boat(racer& who, boat_classification classification) {
  switch (classification) {
    case boat_classification::drag_pwc:
      return who.boat_profile_pwc;
    case boat_classification::drag_elm:
      return who.boat_profile_elm;
    case boat_classification::drag_pro:
      return who.boat_profile_pro;
    case boat_classification::drag_sx:
      return who.boat_profile_sx;
    default:
      return who.boat_profile;
  }
}

// Read from the current profile, so resume_event calls it only after take_out_boat.
boat_classification raced_class() {
  return current_profile().license_group.current_license().classification;
}

event_racer_record record_of(const racer& who, bool player) {
  event_racer_record record{.name = who.avatar_profile.name};
  if (!player) {
    // The cast is there because class_boat takes a racer it may change; nothing is written through
    // it. The player's boat is not encoded, since the record finds it by sale index.
    racer& other = const_cast<racer&>(who);
    const std::shared_ptr<boat_profile>& boat = class_boat(other, raced_class());
    // An empty class slot falls back to the general boat, which therefore has to be set.
    record.boat = encode_boat(boat ? *boat : *who.boat_profile);
  }
  for (std::size_t i = 0; i < runs_of_racer.size(); ++i) {
    record.runs[i] = who.*runs_of_racer[i];
  }
  return record;
}

void take_runs(racer& who, const event_racer_record& record) {
  for (std::size_t i = 0; i < runs_of_racer.size(); ++i) {
    who.*runs_of_racer[i] = record.runs[i];
  }
}

// The pointer leads into the regions passed in, so it holds only while their vectors are not
// resized. An unknown id gives null.
Location* find_location(std::vector<metadata_map_region>& regions, std::string_view id) {
  for (metadata_map_region& region : regions) {
    for (Location& place : region.locations) {
      if (place.id == id) {
        return &place;
      }
    }
  }
  return nullptr;
}

/// The bay of the boat with that sale index, made the current one.
bool take_out_boat(int sale_index) {
  garage& hall = *GameManager::instance->garage;
  for (int bay = 0; bay < std::ssize(hall.garage_spots); ++bay) {
    garage_spot& spot = *hall.garage_spots[bay];
    // An empty bay is ruled out before its boat is looked at. When no bay matches, the garage and
    // the boat in hand stay as they are.
    if (spot.has_boat() && spot.boat->profile->sale_index == sale_index) {
      hall.current_garage_spot_index = bay;
      GameManager::instance->current_boat = spot.boat;
      return true;
    }
  }
  return false;
}

}  // namespace

bool race_career::running_after_this_round() const {
  if (networked || tutorial_level) {
    return false;
  }
  // Stepping a copy forward shows what would come next without moving the event itself. Kinds with
  // a single stage, such as a quick race, finish at this step and are not kept.
  race_event next = *current_event;
  next.next_stage();
  if (next.stage == event_stage::finished) {
    return false;
  }
  // Out of the ladder, the player has nothing left to race.
  return next.type == event_type::rival || (next.has_ladder() && tournament.opponent != nullptr);
}

// Needs the win counts and the ladder to include the round just raced, while the event still
// stands at that round's stage. The record gets the stage after it. When nothing is left to race,
// an older record is removed, so that it cannot be resumed.
void race_career::save_running_event() {
  if (!running_after_this_round()) {
    running_event::forget();
    return;
  }
  const race_event& event = *current_event;
  race_event next = event;
  next.next_stage();
  event_record record{
      .type = event.type,
      .location_id = current_location->id,
      .stage = next.stage,
      .rival_race_player_win_count = event.rival_race_player_win_count,
      .rival_race_rival_win_count = event.rival_race_rival_win_count,
      .race_mode = race_mode,
      .race_length = race_length,
      .index_current = index_current,
      .player_lane = player_lane,
      .boat_sale_index = current_profile().sale_index,
      .sponsor = current_sponsor,
      .entry_fee = entry_fee_,
      .entry_currency = entry_currency_,
  };

  // The order is part of the format: the player comes first and is skipped in the qualifiers list,
  // so that nobody appears twice.
  std::vector<const racer*> field{&racer_player};
  if (event.has_ladder()) {
    for (const racer* other : tournament.qualifiers_list) {
      if (other != &racer_player) {
        field.push_back(other);
      }
    }
  } else {
    field.push_back(racer_rival);
  }
  // In a field of the player, A and B, B has place 2 and a null racer -1. Anyone else passed in
  // has to be in the field, or the place would point past its end.
  const auto place_of = [&field](const racer* who) {
    return who == nullptr ? -1 : static_cast<int>(std::ranges::find(field, who) - field.begin());
  };
  for (const racer* who : field) {
    record.racers.push_back(record_of(*who, who == &racer_player));
  }
  record.rival = place_of(racer_rival);
  if (event.has_ladder()) {
    for (const racer* who : tournament.qualifiers_list) {
      record.qualifiers.push_back(place_of(who));
    }
    for (int round = 0; round < tournament::ladder_rounds; ++round) {
      for (const bracket& pairing : tournament.rounds.at(round)) {
        record.rounds.at(round).emplace_back(place_of(pairing.racer_east),
                                             place_of(pairing.racer_west));
      }
    }
    record.winner = place_of(tournament.racer_winner);
  }
  running_event::save(record);
}

// Returns false when there is no record or when the event had to be given up; give_up is told the
// reason in the latter case.
bool race_career::resume_event() {
  const std::optional<event_record> record = running_event::load();
  if (!record) {
    return false;
  }
  Location* venue = find_location(regions, record->location_id);
  if (venue == nullptr) {
    running_event::give_up("The lake of the event you were racing is no longer on the map.");
    return false;
  }
  if (!take_out_boat(record->boat_sale_index)) {
    running_event::give_up("The boat that raced the event you were racing is not in your garage.");
    return false;
  }

  // The field first, whole, so that a racer whose boat cannot be read leaves nothing half done.
  std::deque<racer> field;
  // Starts at 1 because record 0 is the player, whose boat has already been taken out of the
  // garage.
  for (std::size_t i = 1; i < record->racers.size(); ++i) {
    const event_racer_record& saved = record->racers[i];
    // A computer's boat is no model of the dealership's: its parts are resolved when it races.
    std::optional<boat_profile> boat = decode_boat(saved.boat);
    if (!boat) {
      running_event::give_up(
          fmt::format("The boat of {} in the event you were racing cannot be read.", saved.name));
      return false;
    }
    racer& other = field.emplace_back();
    other.avatar_profile.name = saved.name;
    other.boat_profile = std::make_shared<boat_profile>(std::move(*boat));
    // Both slots share one profile. record_of looks in the class slot first, so saving the event
    // again encodes this same boat.
    class_boat(other, raced_class()) = other.boat_profile;
  }
  // Moved to the member before any pointer is taken. The ladder and racer_rival will point into
  // this deque, so it has to stay in place while the event runs.
  resumed_field_ = std::move(field);
  const auto racer_at = [this](int place) -> racer* {
    if (place < 0) {
      return nullptr;
    }
    // Undoes place_of: place 2 is element 1 here, because the player is not in the deque.
    return place == 0 ? &racer_player : &resumed_field_.at(static_cast<std::size_t>(place - 1));
  };

  networked = false;
  tutorial_level = false;
  current_location = venue;
  current_event = std::make_shared<race_event>(record->type, venue);
  // Set after construction, which puts the event at its first stage. event_prep is not used for a
  // resumed event, as it would reset the stage and wins and draw a new lane.
  current_event->stage = record->stage;
  current_event->rival_race_player_win_count = record->rival_race_player_win_count;
  current_event->rival_race_rival_win_count = record->rival_race_rival_win_count;
  race_mode = record->race_mode;
  race_length = record->race_length;
  index_current = record->index_current;
  player_lane = record->player_lane;
  current_sponsor = record->sponsor;
  entry_fee_ = record->entry_fee;
  entry_currency_ = record->entry_currency;
  racer_player.avatar_profile.name = zu::core->save->username;
  last_round = {};

  if (current_event->has_ladder()) {
    std::vector<racer*> others;
    for (racer& other : resumed_field_) {
      others.push_back(&other);
    }
    // Sets the ladder up for this player and length; what was drawn is put back over it.
    tournament.begin(racer_player, others, race_length);
    // Only this list is cleared. The rounds below are appended to, so they count on begin having
    // left them empty.
    tournament.qualifiers_list.clear();
    for (const int place : record->qualifiers) {
      tournament.qualifiers_list.push_back(racer_at(place));
    }
    for (int round = 0; round < tournament::ladder_rounds; ++round) {
      for (const auto& [east, west] : record->rounds.at(round)) {
        tournament.rounds.at(round).push_back({racer_at(east), racer_at(west)});
      }
    }
    tournament.racer_winner = racer_at(record->winner);
    // One saved place serves both pointers, since store_runs makes racer_rival the ladder's
    // opponent whenever there is one.
    tournament.opponent = racer_at(record->rival);
  }
  racer_rival = racer_at(record->rival);
  // Runs go back last, over anything that setting up the ladder did to them.
  for (std::size_t i = 0; i < record->racers.size(); ++i) {
    take_runs(*racer_at(static_cast<int>(i)), record->racers[i]);
  }
  return true;
}

}  // namespace kelvara
