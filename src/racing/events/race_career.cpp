/*
 * Builds the career map, gives it racers and events, and words the state of the current event for
 * the board. The constructor publishes the object through current, which the menus use without a
 * null check, so it must exist before they open. Events are drawn into the current licence by
 * generate_events() and reach the map through load_license(), so a fresh draw shows up after the
 * second call.
 */
#include "racing/events/race_career.h"

#include "boat_model/boat_profile.h"
#include "engine/core/assets.h"
#include "engine/core/text.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

std::string_view title_of(race_mode mode) {
  if (mode == race_mode::drag_indexed) {
    return "Indexed";
  }
  return mode == race_mode::drag_bracket ? "Bracket" : "Heads Up";
}

}  // namespace

race_career::race_career() {
  current = this;
  const auto map = engine::assets::load_json("data/career/map.json");
  for (const engine::data_node& node : map["regions"].items()) {
    regions.push_back(metadata_map_region::read(node));
  }
  map["regions"].require(regions.size() == license::max_stars, "must hold one region a star");
  // The back pointers are set after the last push_back, because a growing vector moves its regions
  // and would leave earlier pointers dangling. For the same reason regions must not grow or be
  // reordered later.
  for (metadata_map_region& region : regions) {
    for (Location& place : region.locations) {
      place.region = &region;
    }
  }
  home_location = Location::read(map["home"]);
  home_location.region = &regions.front();
}

race_career::~race_career() {
  current = nullptr;
}

// Rivals belong to their own region, while the other racers join the pool of each region that
// lists theirs. The regions hold pointers into DataManager's racers, which must stay in place. The
// lists are appended to, so a second call would enter everyone twice.
void race_career::load_regions() {
  std::vector<region_racers>& racers = DataManager::instance->racers;
  for (std::size_t i = 0; i < regions.size(); ++i) {
    for (racer& rival : racers.at(i).rival_racers) {
      regions[i].rival_racers.push_back(&rival);
    }
    for (metadata_map_region& host : regions) {
      if (std::ranges::count(host.pool_regions, regions[i].id) == 0) {
        continue;
      }
      for (racer& entrant : racers.at(i).npc_racers) {
        host.racer_pool.push_back(&entrant);
      }
    }
  }
}

void race_career::generate_events() {
  license& permit = current_profile().license_group.current_license();
  permit.trophy_event.reset();
  permit.filler_events.clear();
  // With 2 stars, regions 0 and 1 get filler events and region 2, the core one, also gets the
  // trophy event. With as many stars as regions no index equals the star count, so there is no
  // trophy event.
  for (int i = 0; i < std::ssize(regions) && i <= permit.stars; ++i) {
    const bool core = i == permit.stars;
    if (core) {
      permit.trophy_event = regions[i].generate_trophy_event();
    }
    regions[i].generate_filler_events(permit.filler_events, core, zu::core->save->heat_level,
                                      engine::random());
  }
}

void race_career::load_license() {
  const license& permit = current_profile().license_group.current_license();
  for (int i = 0; i < std::ssize(regions); ++i) {
    regions[i].flush();
    regions[i].unlocked = i == 0 || i <= permit.stars;
  }
  for (const auto& filler : permit.filler_events) {
    filler->location->race_event = filler;
  }
  // Placed after the fillers, so the trophy event wins if one of them has the same location.
  if (permit.trophy_event) {
    permit.trophy_event->location->race_event = permit.trophy_event;
  }
}

std::string race_career::event_class() const {
  return fmt::format("{} ({})- {}", title_of(race_mode),
                     engine::to_upper(current_sponsor.sponsor_name), current_event->title());
}

std::string_view race_career::event_status() const {
  if (!eliminated()) {
    return current_event->stage_title();
  }
  // Out of the ladder by a beaten round is a loss; only a ruling disqualifies.
  return is_disqualification(last_round.outcome) ? "Disqualified" : "Eliminated";
}

// A missing opponent means elimination only past the first stage of a ladder that is still
// running; before the first round, or after the last, it says nothing.
bool race_career::eliminated() const {
  return current_event->has_ladder() && !current_event->at_first_stage() &&
         current_event->stage != event_stage::finished && tournament.opponent == nullptr;
}

std::string race_career::name_of(const racer& who) const {
  // The player is recognised by address, so a copy of racer_player would be named like an
  // opponent.
  if (&who == &racer_player) {
    const std::string& name = zu::core->save->username;
    return name.empty() ? "You" : name;
  }
  return networked ? remote_username : who.avatar_profile.name;
}

}  // namespace kelvara
