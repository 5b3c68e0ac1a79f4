#pragma once

#include "boat_model/part_id.h"

namespace kelvara {

/// The currencies and counters that prices and rewards name. Players know gold as gems.
enum class payout_type {
  cash = 0,
  gold = 1,
  blue_chip = 2,
  none = 3,
  rp = 4,
  exp = 5,
  network_rp = 6
};

/// A price or a reward.
struct payout {
  part_id required_part{};  ///< Must be owned first; an empty id asks for nothing.
  int level_requirement = 0;
  bool gold_only = false;
  int gold = 0;
  int cash = 0;
  int blue_chip = 0;
};

}  // namespace kelvara
