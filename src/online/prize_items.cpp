/*
 * Matches an item id by its text against a fixed table of three prize tiers, and hands back the
 * entry that tells what one use pays.
 */
#include "online/prize_items.h"

#include <array>

namespace kelvara {
namespace {

constexpr std::array<prize_tier, 3> prize_tiers{{
    {ZU_PLAYFAB_ITEM_ID::PRIZE_TIER_GLOBAL_1,
     "Congrats! You placed in the top 10 racers in KVR! Here are your prizes...", 10, 1000},
    {ZU_PLAYFAB_ITEM_ID::PRIZE_TIER_GLOBAL_2,
     "Congrats! You placed in the top 25 racers in KVR! Here are your prizes...", 5, 500},
    {ZU_PLAYFAB_ITEM_ID::PRIZE_TIER_GLOBAL_3,
     "Congrats! You placed in the top 50 racers in KVR! Here are your prizes...", 3, 250},
}};

}  // namespace

const prize_tier* find_prize_tier(const std::string& item_id) {
  for (const prize_tier& tier : prize_tiers) {
    if (item_id == tier.item_id) {
      // Points into the constant table, so it stays valid while the program runs.
      return &tier;
    }
  }
  return nullptr;
}

}  // namespace kelvara
