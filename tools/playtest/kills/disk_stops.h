#pragma once

// The kill test's hold on the save folder: once armed, each rename, deletion and sync that the
// game is about to make is printed as a stop, and the game is killed at the one asked for.

namespace kelvara::playtest::disk_stops {

/// Counts stops from 1 from now on, and kills the game with SIGKILL just before stop `kill_at`;
/// 0 only counts and prints them.
void arm(int kill_at);
/// Stops are neither counted nor printed after this.
void disarm();

}  // namespace kelvara::playtest::disk_stops
