#pragma once

#include <string>

#include "protocol/backend.h"

namespace kelvara::server {

using protocol::unix_ms;

inline constexpr unix_ms hour_ms = 60 * 60 * 1000;
inline constexpr unix_ms day_ms = 24 * hour_ms;
inline constexpr unix_ms week_ms = 7 * day_ms;

/// The boat show's week in UTC. A week begins on Monday at 00:00; both leaderboards reset then.
/// Every window is [opens, closes): open at its first millisecond, closed at its last.
namespace calendar {

/// Monday 00:00 UTC at or before `time`.
unix_ms week_start(unix_ms time);
/// The Monday 00:00 after `time`: when the leaderboards next reset.
unix_ms next_reset(unix_ms time);
/// Weeks since the first Monday of 1970; the leaderboards' version.
int week_number(unix_ms time);

/// Entries are taken from Monday 01:00 up to Tuesday 23:00.
bool submission_open(unix_ms time);
/// Votes are taken from Wednesday 00:00 up to Sunday 18:00.
bool voting_open(unix_ms time);

/// The name of the week's entry file, such as "20240506_BOAT_CONTEST_ENTRY.zip".
std::string entry_file_name(unix_ms time);

}  // namespace calendar
}  // namespace kelvara::server
