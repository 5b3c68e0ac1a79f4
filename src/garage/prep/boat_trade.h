#pragma once

#include <memory>
#include <string>

#include "boat_model/payout.h"

// The ways in which a boat comes to the selected bay and leaves it. Each reports whether it was
// done. When a file cannot be written or deleted, the player is told and nothing else changes; and
// the steps are so ordered that being killed between any two of them loses no boat.
namespace kelvara {

class boat_profile;
struct dealership;

/// Buys a copy of a dealer's boat. A player short of cash pays in gems.
bool buy_boat(const boat_profile& offer, payout_type currency);
bool retrieve_boat(const std::shared_ptr<boat_profile>& stored);
bool store_boat();
bool sell_boat();

/// Whether some boat of the dealership can be bought with this much cash and gold, by the rules of
/// `buy_boat` and the dealership's buttons: cash at the boat's level, or gems at any level.
bool affords_a_boat(const dealership& dealer, int cash, int gold, int level);
/// The question before selling the current boat. It warns a player for whom this boat is the last
/// one, and whose money with the sale would buy no other.
std::string sale_question();

}  // namespace kelvara
