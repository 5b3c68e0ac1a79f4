#pragma once

namespace kelvara {

class boat_profile;

/// The profile of the boat that the player is working on.
boat_profile& current_profile();

/// Saves a boat, and tells the player if it could not be done.
bool save_or_report(boat_profile& profile);
/// Tells the player that a change to a boat was refused because it could not be saved; `what` is
/// "saved", "sold" and so on.
void tell_boat_not_saved(const char* what = "saved");

}  // namespace kelvara
