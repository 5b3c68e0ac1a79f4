/*
 * Reads the career's pacing numbers from a JSON asset on first use and hands out the same table
 * from then on. Heat is kept on the player as a level and the points within it; winning and losing
 * both go through one helper that joins the two into a running total and splits it again.
 */
#include "racing/events/career_tuning.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "saves/core_data.h"

namespace kelvara {
namespace {

constexpr int points_per_heat_level = 100;
constexpr int heat_levels = 5;
// The order is the numeric order of boat_classification, because of() uses the enum value as the
// position.
constexpr std::array<const char*, drag_class_count> class_keys{"pwc", "elm", "pro", "sx"};

career_tuning load() {
  const auto data = engine::assets::load_json("data/career/tuning.json");
  career_tuning tuning;
  for (std::size_t i = 0; i < class_keys.size(); ++i) {
    const engine::data_node node = data["classes"][class_keys[i]];
    tuning.classes[i] = {node["index"].as<float>(), node["license_time"].as<float>(),
                         node["reward_modifier"].as<float>()};
    node.require(tuning.classes[i].reward_modifier >= 1, "must not round a small fee down to zero");
  }
  tuning.heat_points_win = data["heat_points_win"].as<int>();
  tuning.heat_points_loss = data["heat_points_loss"].as<int>();
  return tuning;
}

void shift_heat(core_data& player, int points) {
  const int level = std::clamp(player.heat_level, 0, heat_levels - 1);
  const int within = std::clamp(player.heat_points, 0, points_per_heat_level - 1);
  // At level 1 with 90 points, winning 30 gives 100 + 90 + 30 = 220, so level 2 with 20 points.
  // The total stops at 0 and at 499, which is level 4 with 99 points.
  const int total = std::clamp(level * points_per_heat_level + within + points, 0,
                               heat_levels * points_per_heat_level - 1);
  player.heat_level = total / points_per_heat_level;
  player.heat_points = total % points_per_heat_level;
}

}  // namespace

const career_tuning& career_tuning::shipped() {
  static const career_tuning tuning = load();
  return tuning;
}

const career_tuning::drag_class& career_tuning::of(boat_classification classification) const {
  const auto index = static_cast<std::size_t>(classification);
  // A negative value turns into a huge one in the cast, so this one comparison catches both ends.
  return classes[index < classes.size() ? index : 0];
}

void career_tuning::add_heat(core_data& player) const {
  shift_heat(player, heat_points_win);
}

void career_tuning::subtract_heat(core_data& player) const {
  shift_heat(player, -heat_points_loss);
}

}  // namespace kelvara
