#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the room host learns from a finished two-player race: each side's run as that player
// published it, read and judged here so that the backend can trust a fastest time only when the
// host saw it run.
namespace kelvara::server::rooms {

/// The player and room properties the host reads. The game spells them alike.
inline constexpr const char* published_run_key = "DATA_timeblock_drag";
inline constexpr const char* published_boat_key = "DATA_boat";
inline constexpr const char* countdown_ready_key = "SYNC_countdown_ready";
inline constexpr const char* player_settings_key = "DATA_settings";

/// The beams of a published run, in seconds and mph; a beam not reached holds 0.
struct published_run {
  int race_mode = 0;
  float time_0 = 0, time_60 = 0, time_660 = 0, time_1000 = 0, time_1320 = 0;
  float speed_0 = 0, speed_60 = 0, speed_660 = 0, speed_1000 = 0, speed_1320 = 0;
  float total_package_time = 0, dial_in_time = 0;
  bool disqualified = false, disqualified_forced = false, won_round = false;
  float delta = 0;
};

/// The run in the bytes a player publishes; nothing when they are not exactly one run.
std::optional<published_run> read_run(const std::vector<std::uint8_t>& bytes);

/// The quickest quarter mile that any boat of the game can run, with a little room to spare: a
/// fully built boat of the fastest class runs it in 2.727 s, with perfect driving. A boat's own
/// pace is judged apart (see boat_judge.h); this holds for any boat at all.
inline constexpr float quickest_quarter_s = 2.65f;
/// No boat of the game reaches this, at any beam.
inline constexpr float top_speed_mph = 450;

/// Whether a run could have been raced: a drag race, speeds within what a boat reaches, every beam
/// reached later than the one before it and no faster than the top speed allows.
bool is_plausible(const published_run& run);

/// The quarter-mile time as the fastest times store it (1000000 − milliseconds, rounded as the
/// game rounds it), or 0 when the run has no clean quarter-mile time.
std::int32_t fastest_time_value(const published_run& run);

/// One side of a finished race.
struct race_side {
  /// The backend account the player signed in as; empty for a player who gave no valid ticket.
  std::string account;
  /// The player's IPv4 address, dotted.
  std::string address;
  std::string nick_name;
  /// As `fastest_time_value`; 0 when this side has no time the fastest times may take.
  std::int32_t fastest_value = 0;
};

/// Both sides of a race that the host saw through. The times stand only when both runs are within
/// what their boats can do, each was published no sooner after the start than it claims to have
/// taken, both games accepted the other's run, and the sides are two different accounts; else
/// every time is 0, and the race is void for both.
struct finished_race {
  std::string room;
  std::vector<race_side> sides;
};

/// Where the host reports finished races. Called on the host's thread, before the second run is
/// passed on, so that a report is kept before either player can claim a time from it.
using race_reporter = std::function<void(const finished_race&)>;
/// Where the host says that a two-player race is finishing: one run is in, the other awaited. Its
/// sides carry no times. A player may post a time a moment before the host has the second run,
/// so the backend waits for the report only while a race of that player's is finishing.
using finishing_reporter = std::function<void(const finished_race&)>;

/// Whether these are a player's published settings that still say the player is new to the game,
/// which pays the rival an invite reward.
bool claims_newcomer(const std::vector<std::uint8_t>& settings);
/// The same settings saying that the player's invite reward has been paid.
void mark_invite_paid(std::vector<std::uint8_t>& settings);

/// Whether the newcomer's invite reward to this rival is still unpaid, marking it paid if so;
/// both are named by their accounts, never the same one. Called on the host's thread.
using invite_ledger = std::function<bool(const std::string& newcomer, const std::string& rival)>;

/// The account of a session ticket from the backend's sign-in, or empty when it names none.
/// Called on the host's thread.
using ticket_checker = std::function<std::string(const std::string& ticket)>;

}  // namespace kelvara::server::rooms
