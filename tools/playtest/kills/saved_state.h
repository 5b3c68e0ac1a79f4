#pragma once

#include <nlohmann/json.hpp>

// What a player has earned, as the save folder holds it.

namespace kelvara::playtest {

/// The save in five parts, each of which a kill must leave whole, from before a change or after
/// it:
/// - "earned": every value of the core data (currencies, levels, heat, chests, the daily timers)
///   and each boat file's boat but its wear: where it is, levels and experience, stars, parts,
///   setups with their tuning curves and dial-in, and paint. Only these must move together.
/// - "wear" and "times": each boat's health and fuel, and its times of the last run, which a
///   race saves each on its own before its round is settled.
/// - "journal" and "achievements": their files, which the game writes after the change they tell
///   of.
nlohmann::ordered_json saved_state();

/// The parts of `saved_state` that must each be from one side of a change.
inline constexpr const char* state_parts[] = {"earned", "wear", "times", "journal", "achievements"};
/// The parts that each boat file saves for itself.
inline constexpr const char* boat_parts[] = {"wear", "times"};

}  // namespace kelvara::playtest
