#pragma once

#include <string>

namespace kelvara {

/// The backend items that carry prizes.
struct ZU_PLAYFAB_ITEM_ID {
  static constexpr const char* PRIZE_TIER_GLOBAL_1 = "prize_tier_global_1";
  static constexpr const char* PRIZE_TIER_GLOBAL_2 = "prize_tier_global_2";
  static constexpr const char* PRIZE_TIER_GLOBAL_3 = "prize_tier_global_3";
};

/// What one use of a prize item pays, and the first message that announces it.
struct prize_tier {
  const char* item_id;
  const char* message;
  int gems_per_use;
  int cash_per_use;
};

/// Null for an item that carries no prize.
const prize_tier* find_prize_tier(const std::string& item_id);

}  // namespace kelvara
