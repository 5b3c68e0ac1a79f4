/*
 * Turns raw levels and gains into what is worn and what is left over, using cost tables read from
 * a JSON asset. Both tables pass the same check on loading, and the lookups and the level loop
 * rely on it.
 */
#include "racing/rewards/experience.h"

#include <algorithm>

#include "engine/core/assets.h"

namespace kelvara {
namespace {

constexpr int levels_per_star = 100;
constexpr int first_formula_level = 12;

std::vector<int> read_costs(const engine::data_node& node) {
  const auto costs = node.as_list<int>();
  // An empty table would leave entry_for nothing to return, and a cost of zero would keep
  // after_gain looping forever.
  node.require(!costs.empty() && std::ranges::min(costs) > 0, "must list costs above zero");
  return costs;
}

int entry_for(const std::vector<int>& table, int level) {
  // Levels below zero read the first entry and levels past the end read the last.
  return table[std::clamp(level, 0, static_cast<int>(table.size()) - 1)];
}

}  // namespace

prestige prestige::of(int level) {
  // The star comes one level after the hundred: 100 is still no star and level 100, while 101 is
  // one star and level 1. At 600 it is five stars and level 100, which counts as maxed out.
  const int stars = std::clamp((level - 1) / levels_per_star, 0, most_stars);
  return {stars, level - stars * levels_per_star};
}

bool prestige::maxed_out() const {
  return stars == most_stars && level >= levels_per_star;
}

experience_tables experience_tables::load() {
  const auto data = engine::assets::load_json("data/rewards/experience.json");
  return {read_costs(data["level_table"]), read_costs(data["exp_table"])};
}

int experience_tables::cap(int level) const {
  return entry_for(level_table, level);
}

exp_progress experience_tables::after_gain(exp_progress from, int gain) const {
  exp_progress now{from.level, std::max(from.exp, 0) + std::max(gain, 0)};
  // Reaching the cost exactly is enough to pass. With costs of 100 and then 150, 80 plus a gain of
  // 200 crosses two levels and leaves 30.
  while (now.exp >= cap(now.level)) {
    now.exp -= cap(now.level);
    ++now.level;
  }
  return now;
}

int experience_tables::boat_level_cost(int level) const {
  if (level < first_formula_level) {
    return entry_for(exp_table, level);
  }
  const auto x = static_cast<float>(level);
  const float cubed = 0.01618f * x;
  const float squared = 1.618f * x;
  // The cast drops the fraction: level 12 comes to about 482.6 and costs 482.
  return static_cast<int>(cubed * cubed * cubed + squared * squared + 61.8f * x - 636);
}

}  // namespace kelvara
