#include "playtest/kills/saved_state.h"

#include <fmt/format.h>

#include "boat_model/boat_profile.h"
#include "engine/core/preferences.h"
#include "engine/core/save_folder.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "saves/records/boat_record.h"

namespace kelvara::playtest {
namespace {

using json = nlohmann::ordered_json;

constexpr const char* core_file = "preferences.json";
constexpr const char* journal_file = "logs.pb";
constexpr const char* achievements_file = "ach.pb";
constexpr std::string_view last_start_key = "timestamp_last_login";
/// How many rounds until the promotion panel shows: no earning, and the results count it down
/// after the round's settlement has landed, in a save of their own.
constexpr std::string_view promotion_countdown_key = "ad_countdown";

/// Short enough to print, and any change of the bytes shows.
std::string digest(std::span<const std::uint8_t> data) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const std::uint8_t byte : data) {
    hash = (hash ^ byte) * 0x100000001b3;
  }
  return fmt::format("{}:{:016x}", data.size(), hash);
}

json file_digest(const engine::save_folder& folder, const char* name) {
  const auto contents = folder.read(name);
  return contents ? json(digest(*contents)) : json(nullptr);
}

template <std::size_t size>
json stars_of(const std::array<license, size>& licences) {
  json stars = json::array();
  for (const license& each : licences) {
    stars.push_back(each.stars);
  }
  return stars;
}

json ids_of(const std::vector<part_id>& ids) {
  json names = json::array();
  for (const part_id& each : ids) {
    names.push_back(fmt::format("{}:{}", each.id, each.brand));
  }
  return names;
}

json wear_of(const boat_profile& boat) {
  json engines = json::array();
  for (const engine_profile* setup :
       {&boat.engine_profile_A, &boat.engine_profile_B, &boat.engine_profile_C}) {
    engines.push_back({setup->health, setup->nos_shot_count});
  }
  return {{"health", {boat.health_hull, boat.health_propulsion}},
          {"engines", engines},
          {"fuel", boat.fuel_count},
          {"refuelled", boat.fuel_timestamp.to_string()}};
}

json times_of(const boat_profile& boat) {
  return {boat.time_recent_quarter, boat.time_fastest_since_tune};
}

/// The boat with its wear taken out, whose record then holds all the rest.
boat_profile unworn(boat_profile boat) {
  boat.health_hull = 0;
  boat.health_propulsion = 0;
  for (engine_profile* setup : boat.engine_profiles()) {
    setup->health = 0;
    setup->nos_shot_count = 0;
  }
  boat.fuel_count = 0;
  boat.fuel_timestamp = {};
  boat.time_recent_quarter = 0;
  boat.time_fastest_since_tune = 0;
  return boat;
}

json earned_of(const boat_profile& boat) {
  const license_group& licences = boat.license_group;
  return {
      {"sale_index", boat.sale_index},
      {"bay", boat.storage_index},
      {"level", boat.level},
      {"levels",
       {boat.level_fuel, boat.level_hull, boat.level_engine, boat.level_prop, boat.level_prestige,
        boat.level_sponsorship}},
      {"exp_pool", boat.exp_pool},
      {"stars",
       {stars_of(licences.license_list_drag), stars_of(licences.license_list_jetsprint),
        stars_of(licences.license_list_circuit)}},
      {"parts",
       {ids_of(boat.purchase_ids), ids_of(boat.engine_profile_A.purchase_ids),
        ids_of(boat.engine_profile_B.purchase_ids), ids_of(boat.engine_profile_C.purchase_ids)}},
      {"dial_in", boat.engine_profile().tuning_profile().dial_in_time},
      // Tuning curves, paint and everything else that the file holds.
      {"record", digest(encode_boat(unworn(boat)))}};
}

/// Every value of the core data as the game reads it, by the keys its file holds.
json core_of(const engine::save_folder& folder, const engine::preferences& store) {
  json values = json::object();
  const json file = json::parse(engine::to_text(folder.read(core_file).value_or(engine::bytes{})),
                                nullptr, false);
  if (!file.is_object()) {
    return "unreadable";
  }
  for (const auto& [key, value] : file.items()) {
    // The copy's checksum and sequence are not the player's, and every start, the checking one
    // too, writes when it began.
    if (key.starts_with('#') || key == last_start_key || key == promotion_countdown_key) {
      continue;
    }
    if (value.is_number_integer()) {
      values[key] = store.get_int(key);
    } else if (value.is_number()) {
      values[key] = store.get_float(key);
    } else {
      values[key] = store.get_string(key);
    }
  }
  return values;
}

}  // namespace

json saved_state() {
  engine::save_folder& folder = engine::the<engine::save_folder>();
  const engine::preferences store{folder};
  json state{{"earned", {{"core", core_of(folder, store)}, {"boats", json::object()}}},
             {"wear", json::object()},
             {"times", json::object()},
             {"journal", file_digest(folder, journal_file)},
             {"achievements", file_digest(folder, achievements_file)}};
  for (const std::string& name : folder.list(".pb")) {
    if (!name.starts_with("boat_")) {
      continue;
    }
    const auto boat = decode_boat(folder.read(name).value_or(engine::bytes{}));
    state["earned"]["boats"][name] = boat ? earned_of(*boat) : json("unreadable");
    state["wear"][name] = boat ? wear_of(*boat) : json("unreadable");
    state["times"][name] = boat ? times_of(*boat) : json("unreadable");
  }
  return state;
}

}  // namespace kelvara::playtest
