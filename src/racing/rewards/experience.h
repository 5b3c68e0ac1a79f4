#pragma once

#include <vector>

namespace kelvara {

/// A level, and the experience gathered within it.
struct exp_progress {
  int level = 0;
  int exp = 0;

  bool operator==(const exp_progress&) const = default;
};

/// A level as it is worn: a star for every hundred that lies behind it, up to five.
struct prestige {
  static constexpr int most_stars = 5;

  static prestige of(int level);
  bool maxed_out() const;

  int stars = 0;
  int level = 0;
};

/// What levels cost, for the player and for a boat.
struct experience_tables {
  static experience_tables load();

  /// What the player needs to pass `level`.
  int cap(int level) const;
  /// A gain may cross several levels; the surplus carries over.
  exp_progress after_gain(exp_progress from, int gain) const;
  int boat_level_cost(int level) const;

  /// By the player's level. The last entry holds for every level beyond.
  std::vector<int> level_table;
  /// By a boat's level, up to where the formula takes over.
  std::vector<int> exp_table;
};

}  // namespace kelvara
