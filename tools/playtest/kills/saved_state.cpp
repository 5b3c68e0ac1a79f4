#include "playtest/kills/saved_state.h"

#include <fmt/format.h>

#include "boat_model/boat_profile.h"
#include "engine/core/preferences.h"
#include "engine/core/save_folder.h"
#include "engine/core/world.h"
#include "saves/records/boat_record.h"

namespace kelvara::playtest {
namespace {

using json = nlohmann::ordered_json;

constexpr std::array earned_keys{
    "cash", "gold",  "blue_chips",   "rp",         "network_rp",
    "exp",  "level", "skill_points", "sale_count", "chest_basic_count"};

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

json boat_of(const boat_profile& boat) {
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
      {"unlocks", {boat.engine_profile_unlocks, boat.tuning_profile_unlocks}}};
}

}  // namespace

json saved_state() {
  engine::save_folder& folder = engine::the<engine::save_folder>();
  const engine::preferences store{folder};
  json state{{"core", json::object()}, {"boats", json::object()}};
  for (const char* key : earned_keys) {
    state["core"][key] = store.get_int(key);
  }
  for (const std::string& name : folder.list(".pb")) {
    if (!name.starts_with("boat_")) {
      continue;
    }
    const auto boat = decode_boat(folder.read(name).value_or(engine::bytes{}));
    state["boats"][name] = boat ? boat_of(*boat) : json("unreadable");
  }
  return state;
}

}  // namespace kelvara::playtest
