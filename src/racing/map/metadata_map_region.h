#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/random.h"
#include "racing/race_types.h"

namespace kelvara {

namespace engine {
class data_node;
}
class race_event;
class racer;
struct metadata_map_region;

/// A place on the map with a strip to race on.
struct Location {
  static Location read(const engine::data_node& node);

  /// Puts a new event here.
  std::shared_ptr<kelvara::race_event> generate_event(event_type type);
  bool is_speedway() const { return level_id == "terrain_speedway"; }

  std::string id;
  std::string title;
  std::string subtitle;
  std::string level_id;
  int spawnpoint_index = 0;
  /// Degrees: 200 less the west longitude, and the latitude.
  float x = 0;
  float y = 0;

  metadata_map_region* region = nullptr;
  /// Null while nothing is on here.
  std::shared_ptr<kelvara::race_event> race_event;
};

/// A quarter of the country: its lakes, its speedway and its racers.
struct metadata_map_region {
  using event_list = std::vector<std::shared_ptr<race_event>>;

  static metadata_map_region read(const engine::data_node& node);

  /// Takes every event off the region.
  void flush();
  std::shared_ptr<race_event> generate_trophy_event();
  /// The `core` region, where the championship waits, is always busy.
  void generate_filler_events(event_list& list, bool core, int heat_level,
                              engine::random_source& random);
  racer* get_rival() const { return rival_racers.at(rival_index); }

  std::string id;
  std::string title;
  engine::color color;
  std::vector<Location> locations;
  /// The regions whose racers enter its events.
  std::vector<std::string> pool_regions;

  bool unlocked = false;
  std::vector<racer*> racer_pool;
  std::vector<racer*> rival_racers;
  int rival_index = 0;
};

}  // namespace kelvara
