#pragma once

#include <string_view>

#include "boat_model/payout.h"

// Buying and fitting parts. What changes the current boat also saves it.
namespace kelvara {

class boat_profile;
struct part;

enum class part_status { for_sale, locked, owned, fitted };

part_status status_of(const part& offer, const boat_profile& boat);
/// Parts cost more cash in the higher classes.
int cash_price(const part& offer, const boat_profile& boat);
/// A jet takes neither a propeller nor its tuning.
bool has_jet(const boat_profile& boat);

/// Refuses what is not for sale. A player short of cash pays in gems.
bool buy_part(const part& offer, payout_type currency);
void fit_part(const part& owned);
/// Asks whether to buy and fit the simplest tuning kit of a bundle.
void stripe_buy_part(std::string_view kit);

}  // namespace kelvara
