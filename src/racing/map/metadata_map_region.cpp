/*
 * Reads a region of the map from data and deals out the events held at its locations. Reading
 * enforces the layout that the generators count on: one speedway for the championship, and enough
 * other locations for the filler events. A new event is shared between its location and the
 * caller, so dropping it from the location does not end it while a list still holds it.
 */
#include "racing/map/metadata_map_region.h"

#include <algorithm>

#include "boat_model/metadata_manager.h"
#include "engine/core/data_node.h"
#include "racing/events/race_event.h"

namespace kelvara {
namespace {

using enum event_type;

constexpr int most_filler_events = 4;
constexpr int heat_that_draws_rivals = 3;

// Gives at most four events, a limit that most_filler_events has to match. A second roll replaces
// the first, and the rival test uses whichever came last: with `hot` set, 0.2 gives two events and
// a rival, 0.7 then 0.2 gives three and a rival, and 0.4 gives two alone.
std::vector<event_type> draw_core_events(bool hot, engine::random_source& random) {
  std::vector<event_type> types{quick_race, points};
  float roll = random.value();
  if (roll >= 0.5f) {
    roll = random.value();
    types.push_back(roll < 0.5f ? quick_race : points);
  }
  if (roll < 0.33f && hot) {
    types.push_back(rival);
  }
  return types;
}

std::vector<event_type> draw_other_events(bool hot, engine::random_source& random) {
  const float roll = random.value();
  if (roll < 0.25f) {
    return {};
  }
  if (roll < 0.5f) {
    return {quick_race};
  }
  if (roll < 0.95f) {
    return {quick_race, points};
  }
  return hot ? std::vector{rival, quick_race, points} : std::vector<event_type>{};
}

}  // namespace

Location Location::read(const engine::data_node& node) {
  Location place;
  place.id = node["id"].as<std::string>();
  place.title = node["title"].as<std::string>();
  place.subtitle = node["subtitle"].as<std::string>();
  place.level_id = node["level_id"].as<std::string>();
  place.spawnpoint_index = node["spawnpoint_index"].as<int>();
  place.x = node["x"].as<float>();
  place.y = node["y"].as<float>();
  return place;
}

std::shared_ptr<race_event> Location::generate_event(event_type type) {
  race_event = std::make_shared<kelvara::race_event>(type, this);
  return race_event;
}

metadata_map_region metadata_map_region::read(const engine::data_node& node) {
  metadata_map_region region;
  region.id = node["id"].as<std::string>();
  region.title = node["title"].as<std::string>();
  region.color = node["color"].as<engine::color>();
  region.pool_regions = node["racers_from"].as_list<std::string>();
  const engine::data_node places = node["locations"];
  for (const engine::data_node& place : places.items()) {
    region.locations.push_back(Location::read(place));
  }
  places.require(std::ranges::count_if(region.locations, &Location::is_speedway) == 1,
                 "must hold exactly one speedway");
  // Five or more locations, one of them the speedway, leave at least four for
  // generate_filler_events, so it cannot run out of venues.
  places.require(std::ssize(region.locations) > most_filler_events, "has too few lakes");
  return region;
}

void metadata_map_region::flush() {
  for (Location& place : locations) {
    place.race_event.reset();
  }
}

std::shared_ptr<race_event> metadata_map_region::generate_trophy_event() {
  return std::ranges::find_if(locations, &Location::is_speedway)->generate_event(championship);
}

void metadata_map_region::generate_filler_events(event_list& list, bool core, int heat_level,
                                                 engine::random_source& random) {
  std::vector<Location*> vacant;
  for (Location& place : locations) {
    if (!place.is_speedway()) {
      place.race_event.reset();
      vacant.push_back(&place);
    }
  }
  // Drawn on every call, even when no rival event follows, so get_rival may change with each
  // refill.
  rival_index = random.range(0, metadata_manager::rivals_per_region);
  const bool hot = heat_level >= heat_that_draws_rivals;
  for (event_type type : core ? draw_core_events(hot, random) : draw_other_events(hot, random)) {
    Location* venue = random.pick(vacant);
    // Taken out so that no location gets two events from one draw.
    std::erase(vacant, venue);
    list.push_back(venue->generate_event(type));
  }
}

}  // namespace kelvara
