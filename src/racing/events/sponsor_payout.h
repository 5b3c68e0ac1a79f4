#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "racing/race_types.h"

namespace kelvara {

/// One prize.
struct race_event_payout {
  /// Cash and experience round up; gems do not change.
  race_event_payout operator*(float factor) const;
  bool operator==(const race_event_payout&) const = default;

  /// A round pays the player and the boat this many times the prize's experience.
  static constexpr int exp_multiplier = 2;
  /// The experience that the player gains from it, as the results count it up and the prize
  /// lists promise it.
  int player_exp() const;

  int cash = 0;
  int exp = 0;
  int gems = 0;
};

/// A line of an event's prize list.
struct listed_prize {
  result_type result;
  race_event_payout payout;
};

/// A sponsor tier: what an event costs to enter, and what it pays.
struct sponsor_payout {
  static std::vector<sponsor_payout> load_tiers();

  /// Fees round down.
  sponsor_payout operator*(float factor) const;
  void apply_entry_discount(float share);

  race_event_payout prize_for(event_type type, result_type result) const;
  /// What an event of the type advertises: a won round, then the placings from the top.
  std::vector<listed_prize> prize_list(event_type type) const;
  bool operator==(const sponsor_payout&) const = default;

  std::string sponsor_name;
  engine::color color;
  race_event_payout payout_round;
  race_event_payout payout_quick;
  race_event_payout payout_rival;
  /// First place to third.
  std::array<race_event_payout, 3> payout_points;
  std::array<race_event_payout, 3> payout_championship;
  int entry_fee_cash = 0;
  int entry_fee_blue_chips = 0;
  int entry_fee_championship_gems = 0;
  int entry_fee_championship_blue_chips = 0;
};

}  // namespace kelvara
