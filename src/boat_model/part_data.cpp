/*
 * Turns the catalogue's JSON into bundles of parts, checking values as it goes so that bad data
 * stops the load. `load_part_bundles` gathers the files and the shared tables, and
 * `read_part_bundles` works through them bundle by bundle and brand by brand. Statistics and
 * prices that a brand does not set itself come from the shared tables. The `metadata` links stay
 * null here, since the bundles still move; `parts_catalogue` sets them once each bundle has its
 * final place.
 */
#include "boat_model/part_data.h"

#include <algorithm>
#include <array>
#include <set>

#include <fmt/format.h>

#include "engine/core/assets.h"
#include "engine/core/text.h"

namespace kelvara {
namespace {

using engine::data_node;

constexpr std::string_view bundle_folder = "data/metadata_part_bundle";
constexpr std::size_t shop_gauge_count = 4;
constexpr std::array<std::string_view, 9> stat_ids{"power",    "weight",     "durability",
                                                   "strength", "speed",      "max_speed",
                                                   "balance",  "horsepower", "capacity"};

/// A part's own setting, or else the shared table's for its brand.
data_node own_or_shared(const data_node& entry, const std::optional<data_node>& own,
                        const data_node& table, std::string_view row) {
  // The table is looked up only when the entry has no setting, so a brand with its own value needs
  // no place in that row.
  return own ? *own : table[row][entry.key()];
}

// The bundle's `stats` say what a full gauge is worth and the brand says how full it is: a worth
// of 40 with a value of 0.5 makes `weighted()` 20. A bundle without `stats` gives an empty list.
std::vector<stat> read_stats(const data_node& entry, const data_node& bundle,
                             const data_node& tables) {
  std::vector<stat> stats;
  const auto scales = bundle.find("stats");
  for (const data_node& scale : scales ? scales->members() : std::vector<data_node>{}) {
    const std::string& id = scale.key();
    scale.require(std::ranges::count(stat_ids, id) == 1, "is not a statistic");
    // Tested before the push, so four statistics pass and a fifth is refused.
    scale.require(stats.size() < shop_gauge_count, "is more than the shop has gauges for");
    const data_node value = own_or_shared(entry, entry.find(id), tables["stats"], id);
    stats.push_back({id, value.as<float>(), scale.as<float>()});
    value.require(stats.back().value >= 0 && stats.back().value <= 1, "must be from 0 to 1");
  }
  return stats;
}

// The bundle's `pricing` names the row of the price table that serves brands without a `price` of
// their own.
payout read_price(const data_node& entry, const data_node& bundle, const data_node& tables) {
  const data_node price = own_or_shared(entry, entry.find("price"), tables["prices"],
                                        bundle.get<std::string>("pricing", ""));
  // Cash 500 with gold 0 is refused and with gold 1 is accepted, while 0 of both passes as a free
  // part.
  payout result{.gold = price["gold"].as<int>(), .cash = price["cash"].as<int>()};
  // A buyer who is short of cash pays in gems, so a gem price of 0 would give the part away.
  price.require(result.cash >= 0 && result.gold >= (result.cash > 0 ? 1 : 0),
                "must ask gems as well as cash");
  // `requires` holds just a brand, because the required part is always one of the same bundle.
  if (const auto required = entry.find("requires")) {
    result.required_part = {bundle.key(), required->as<std::string>()};
    required->require(bundle["parts"].has(result.required_part.brand),
                      "names no brand of this part");
  }
  return result;
}

// Replaces the first placeholder only; a text without one comes back unchanged.
std::string fill_in(std::string text, std::string_view placeholder, std::string_view value) {
  if (const auto at = text.find(placeholder); at != std::string::npos) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

// For the brand viper, a slot value of "rod/{brand}_{layout}" becomes "rod/viper_v6" in the v6
// entry and "rod/viper_v8" in the v8 entry. A name without "{layout}" is stored once, as shared.
std::vector<machine_part_bundle> read_models(const std::string& brand, const data_node& models) {
  machine_part_bundle shared{"shared"};
  std::array by_layout{machine_part_bundle{"v6"}, machine_part_bundle{"v8"}};
  for (const data_node& slot : models.members()) {
    const auto type = parse_machine_part_type(slot.key());
    slot.require(type.has_value(), "is not a model slot");
    const std::string name = fill_in(slot.as<std::string>(), "{brand}", brand);
    if (!engine::contains(name, "{layout}")) {
      shared.machine_parts.push_back({name, *type});
      continue;
    }
    for (machine_part_bundle& layout : by_layout) {
      layout.machine_parts.push_back({fill_in(name, "{layout}", layout.config_type), *type});
    }
  }
  // Shared models come last, so `part::get_machine_part` prefers a layout's own model to a shared
  // one of the same type.
  return {by_layout[0], by_layout[1], shared};
}

// A `metallic` or `roughness` left out keeps its default from `part_finish`. Without `on` the
// model list stays empty, which stands for all of the part's models.
std::optional<part_finish> read_finish(const data_node& entry) {
  const auto node = entry.find("finish");
  if (!node) {
    return std::nullopt;
  }
  const data_node& tint = (*node)["color"];
  const auto parsed = engine::color::parse(tint.as<std::string>());
  tint.require(parsed.has_value(), "is not a colour");
  part_finish finish{.tint = parsed.value_or(engine::color{})};
  // The pointers let one loop body read and check both numbers straight into `finish`.
  for (auto [key, value] :
       {std::pair{"metallic", &finish.metallic}, std::pair{"roughness", &finish.roughness}}) {
    if (const auto number = node->find(key)) {
      *value = number->as<float>();
      number->require(*value >= 0 && *value <= 1, "is not between 0 and 1");
    }
  }
  if (const auto models = node->find("on")) {
    for (const data_node& slot : models->items()) {
      const auto type = parse_machine_part_type(slot.as<std::string>());
      slot.require(type.has_value(), "is not a model slot");
      finish.models.push_back(type.value_or(machine_part_type::hull));
    }
  }
  return finish;
}

part read_part(const data_node& entry, const data_node& bundle, const data_node& tables) {
  const std::string& brand = entry.key();
  const auto models = bundle.find("models");
  return {
      .id = brand,
      .title = entry["title"].as<std::string>(),
      .description = entry.get<std::string>("description", ""),
      .bundle = models ? read_models(brand, *models) : std::vector<machine_part_bundle>{},
      .stat_list = read_stats(entry, bundle, tables),
      .top_part = brand == "angel" || brand == "devil",
      .finish = read_finish(entry),
      .payout = read_price(entry, bundle, tables),
  };
}

/// Bundles that share an `"exclusive"` word remove each other when fitted.
std::vector<std::string> rivals_of(const data_node& bundle, const std::vector<data_node>& all) {
  std::vector<std::string> rivals;
  const auto group = bundle.find("exclusive");
  // A bundle never lists itself, and the link runs both ways: if two bundles share a word, each
  // names the other.
  for (const data_node& other : all) {
    if (group && other.key() != bundle.key() &&
        other.get<std::string>("exclusive", "") == group->as<std::string>()) {
      // Either both names contain "engine" or neither does. An inventory clears rivals from its
      // own list alone, so a pair split between a boat's and an engine's inventory would not
      // displace each other.
      group->require(
          engine::contains(other.key(), "engine") == engine::contains(bundle.key(), "engine"),
          "joins an engine part and a boat part");
      rivals.push_back(other.key());
    }
  }
  return rivals;
}

metadata_part_bundle read_bundle(const data_node& node, const data_node& tables) {
  metadata_part_bundle bundle{
      .name = node.key(),
      .category_id = node["category"].as<std::string>(),
      .description = node.get<std::string>("description", ""),
  };
  for (const data_node& entry : node["parts"].members()) {
    bundle.parts.push_back(read_part(entry, node, tables));
  }
  node.require(!bundle.parts.empty(), "has no parts");
  return bundle;
}

}  // namespace

std::vector<metadata_part_bundle> load_part_bundles() {
  std::vector<data_node> files;
  for (const std::string& name : engine::assets::list(bundle_folder, ".json")) {
    // The listed names must lack their extension, as it is added back here.
    files.push_back(engine::assets::load_json(fmt::format("{}/{}.json", bundle_folder, name)));
  }
  return read_part_bundles(files, engine::assets::load_json("data/part_tables.json"));
}

std::vector<metadata_part_bundle> read_part_bundles(const std::vector<data_node>& files,
                                                    const data_node& tables) {
  // All files are flattened first, because `rivals_of` has to see the bundles of every file,
  // including those not yet read.
  std::vector<data_node> nodes;
  for (const data_node& file : files) {
    std::ranges::copy(file.members(), std::back_inserter(nodes));
  }

  std::vector<metadata_part_bundle> bundles;
  std::set<std::string> names;
  for (const data_node& node : nodes) {
    // `insert` reports false for a name already seen, in this file or an earlier one. The
    // catalogue is keyed by name, so a second definition would replace the first.
    node.require(names.insert(node.key()).second, "is defined twice");
    metadata_part_bundle bundle = read_bundle(node, tables);
    bundle.remove_bundle = rivals_of(node, nodes);
    // Taken before the push, so the first bundle gets 0. Shop order thus follows the order of the
    // files and of the bundles within them.
    bundle.sort_id = static_cast<int>(bundles.size());
    bundles.push_back(std::move(bundle));
  }
  return bundles;
}

}  // namespace kelvara
