#pragma once

#include "boat_model/payout.h"

namespace kelvara {

/// Takes a price if the player has it. With `prompt`, a shortage is explained to them.
[[nodiscard]] bool spend(int price, payout_type currency, bool prompt);

}  // namespace kelvara
