/*
 * Reads the shipped goals, rejecting bad entries, and moves each one from counting to completed;
 * claiming is left to the caller.
 */
#include "racing/rewards/achievement.h"

#include <algorithm>
#include <utility>

#include "engine/core/assets.h"

namespace kelvara {

std::vector<achievement> achievement::load_list() {
  const auto data = engine::assets::load_json("data/rewards/achievements.json");
  std::vector<achievement> list;
  for (const engine::data_node& node : data["achievements"].items()) {
    achievement goal;
    goal.id = node["id"].as<std::string>();
    goal.action_id = node["action_id"].as<std::string>();
    goal.title = node["title"].as<std::string>();
    goal.description = node["description"].as<std::string>();
    goal.icon = data["icons"][goal.action_id].as<std::string>();
    goal.counter_max = node["counter_max"].as<int>();
    goal.cash = node["cash"].as<int>();
    goal.exp = node["exp"].as<int>();
    // With a maximum of zero, a goal would complete on its first report.
    node["counter_max"].require(goal.counter_max > 0, "must be above zero");
    node["id"].require(std::ranges::count(list, goal.id, &achievement::id) == 0, "is used twice");
    list.push_back(std::move(goal));
  }
  return list;
}

bool achievement::advance(int value) {
  // At 8 of 10, a report of 5 stops at 10 and returns true. A later report finds completed already
  // set and returns false.
  counter = std::min(counter + value, counter_max);
  return counter == counter_max && !std::exchange(completed, true);
}

bool achievement::admitted_by(achievement_mode mode) const {
  switch (mode) {
    case achievement_mode::todo:
      return !completed;
    case achievement_mode::completed:
      // A completed goal still waiting to be claimed is left out here; it shows under claim and
      // all.
      return completed && claimed;
    case achievement_mode::claim:
      return claimable();
    case achievement_mode::all:
      break;
  }
  return true;
}

}  // namespace kelvara
