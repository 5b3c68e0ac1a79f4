#pragma once

#include <memory>

#include "boat_model/payout.h"

// The ways in which a boat comes to the selected bay and leaves it. Each reports whether it was
// done. When a file cannot be written or deleted, the player is told and nothing else changes; and
// the steps are so ordered that being killed between any two of them loses no boat.
namespace kelvara {

class boat_profile;

/// Buys a copy of a dealer's boat. A player short of cash pays in gems.
bool buy_boat(const boat_profile& offer, payout_type currency);
bool retrieve_boat(const std::shared_ptr<boat_profile>& stored);
bool store_boat();
bool sell_boat();

}  // namespace kelvara
