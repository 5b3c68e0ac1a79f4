// Reading and checking the lists that computer racers are made up from.

#include <algorithm>

#include "boat_model/boat_data.h"
#include "boat_model/metadata_manager.h"
#include "boat_model/metadata_part_bundle.h"
#include "engine/core/assets.h"

namespace kelvara {
namespace {

using engine::data_node;

// Refuses an empty list here because the generator later picks from it without checking.
std::vector<data_node> read_items(const data_node& list) {
  auto items = list.items();
  list.require(!items.empty(), "must not be empty");
  return items;
}

std::vector<std::string> read_names(const data_node& list) {
  auto names = list.as_list<std::string>();
  list.require(!names.empty(), "must not be empty");
  return names;
}

std::vector<std::string> read_hulls(const data_node& list) {
  const auto hulls = read_names(list);
  for (const std::string& name : hulls) {
    // Looks each name up in the "oem" brand, which also catches a name that the catalogue lacks.
    list.require(boat_data::require_part(list, name, "oem").metadata->category_id == "hull",
                 "must hold only hulls");
  }
  return hulls;
}

// Any set can meet any brand when a racer is made, so every bundle is looked up in every brand.
// Five bundles and three brands take 15 lookups. The exhausts are counted afresh for each brand
// and must come to one, since the generator removes a default exhaust and relies on the set to
// replace it.
std::vector<std::string> read_engine_set(const data_node& list,
                                         const std::vector<std::string>& brands) {
  const auto names = read_names(list);
  for (const std::string& brand : brands) {
    const auto exhausts = std::ranges::count_if(names, [&](const std::string& name) {
      return boat_data::require_part(list, name, brand).metadata->category_id == "exhaust";
    });
    list.require(exhausts == 1, "must hold exactly one exhaust");
  }
  return names;
}

}  // namespace

metadata_manager metadata_manager::load() {
  return read(engine::assets::load_json("data/racers.json"));
}

metadata_manager metadata_manager::read(const data_node& root) {
  metadata_manager lists;
  lists.male_first_names = read_names(root["first_names"]);
  lists.last_names = read_names(root["last_names"]);
  lists.nick_names = read_names(root["nick_names"]);
  // The boat's name is the entry's key and its font is read from the entry. This walks members
  // instead of calling `read_items`, so the check for emptiness follows the loop.
  for (const data_node& entry : root["boat_names"].members()) {
    lists.boat_name_profiles.push_back({entry.key(), boat_data::read_font(entry)});
  }
  root["boat_names"].require(!lists.boat_name_profiles.empty(), "must not be empty");

  // Brands have to be read before the engine sets, which are checked against them.
  lists.boat_brands = read_names(root["brands"]);
  for (const std::string& brand : lists.boat_brands) {
    // The generator fits a wing in the racer's brand, so each brand listed must make one.
    boat_data::require_part(root["brands"], "wing", brand);
  }
  for (const data_node& set : read_items(root["engines"])) {
    lists.boat_engine_profile.push_back(read_engine_set(set, lists.boat_brands));
  }
  for (std::size_t i = 0; i < lists.boat_hulls.size(); ++i) {
    // Position `i` must mean the same drag class in `drag_class_keys` and in `boat_hulls`, as the
    // generator indexes the hulls by the class's value.
    lists.boat_hulls[i] = read_hulls(root["hulls"][boat_data::drag_class_keys[i]]);
  }
  // Loaded once and shared by all the paints.
  const data_node palette = boat_data::load_palette();
  for (const data_node& paint : read_items(root["paints"])) {
    lists.boat_color_profile.push_back(boat_data::read_colors(paint, palette));
  }
  return lists;
}

}  // namespace kelvara
