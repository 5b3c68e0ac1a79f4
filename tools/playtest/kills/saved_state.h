#pragma once

#include <nlohmann/json.hpp>

// What a player has earned, as the save folder holds it.

namespace kelvara::playtest {

/// The currencies and progress of the core data, and each boat file's boat: where it is, its
/// levels and experience, its stars and the parts it owns. Wear and fuel are left out: a race
/// saves them on their own before its round is settled.
nlohmann::ordered_json saved_state();

}  // namespace kelvara::playtest
