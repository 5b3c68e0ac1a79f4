#pragma once

#include <array>
#include <string>
#include <vector>

#include "boat_model/payout.h"

namespace kelvara {

namespace engine {
class random_source;
}
struct core_data;

enum class chest_type { basic, pro, elite };

/// How many chests of the kind the player owns.
int& owned_chests(core_data& data, chest_type type);

struct chest_prize {
  payout_type currency = payout_type::cash;
  /// Zero for an empty draw.
  int amount = 0;
  bool legendary = false;
};

/// One roll for one currency. Both the prize and the odds that players are told come from it.
struct chest_draw {
  /// `rolls` consecutive rolls that all give the same prize.
  struct band {
    int rolls = 0;
    chest_prize prize;
  };

  int outcomes() const;
  /// For a roll from 0 up to but excluding `outcomes`.
  chest_prize prize_for(int roll) const;

  std::vector<band> bands;
};

/// A prize in words, as the odds table names it: "$500", "3 gold", "nothing".
std::string prize_words(const chest_prize& prize);

/// One line of the odds that players are told: a prize and its chance in percent.
struct odds_line {
  double percent = 0;
  chest_prize prize;
};

/// What a kind of chest holds: cash, and then gems or blue chips.
struct chest {
  /// By `chest_type`.
  static std::array<chest, 3> load_all();

  /// Opens `count` chests and gives the total of each currency. Only a single chest's prize is
  /// ever legendary.
  std::vector<chest_prize> open(int count, engine::random_source& random) const;
  /// The title, and a line for each prize with its chance.
  std::string describe_odds() const;
  /// The same odds, a list of lines for each roll.
  std::vector<std::vector<odds_line>> odds_table() const;

  std::string title;
  std::vector<chest_draw> draws;
};

}  // namespace kelvara
