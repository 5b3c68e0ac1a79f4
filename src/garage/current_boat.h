#pragma once

namespace kelvara {

class boat_profile;

/// The profile of the boat that the player is working on.
boat_profile& current_profile();

/// Saves a boat, and tells the player if it could not be done.
bool save_or_report(boat_profile& profile);

}  // namespace kelvara
