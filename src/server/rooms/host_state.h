#pragma once

// The inside of the room host, shared by its transport (room_host.cpp) and its rules
// (host_rooms.cpp). Not for other code.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <enet/enet.h>

#include "protocol/rooms.h"
#include "server/rooms/boat_judge.h"
#include "server/rooms/race_results.h"
#include "server/rooms/room_host.h"
#include "server/rooms/stream_beams.h"

namespace kelvara::server::rooms {

namespace wire = protocol::rooms;

/// Failed joins by name (a wrong or stale code) are counted over this window. Past the limit the
/// peer, or every peer of one address, is refused joins by name for `join_block_ms`, so that
/// four-digit codes cannot be tried one after another.
inline constexpr std::uint64_t join_window_ms = 60'000;
inline constexpr std::uint64_t join_block_ms = 60'000;
inline constexpr std::size_t failed_joins_per_peer = 10;
/// Many players may share one address behind a router, so the address gets more.
inline constexpr std::size_t failed_joins_per_address = 100;

/// Failed joins by name, over a sliding window: past the limit, joins are refused for a while.
struct join_throttle {
  std::deque<std::uint64_t> failures_ms;
  std::uint64_t blocked_until_ms = 0;

  bool blocked(std::uint64_t now_ms) const { return now_ms < blocked_until_ms; }
  /// Records a failure; true when it reached the limit and so blocks.
  bool fail(std::uint64_t now_ms, std::size_t limit);
  void forget_before(std::uint64_t oldest_ms);
};

struct room;

struct player_link {
  ENetPeer* peer = nullptr;
  std::uint32_t address = 0;
  bool greeted = false;
  /// Being disconnected: nothing more it sends is heard.
  bool closing = false;
  std::string version;
  std::string nick_name;
  /// The backend account whose session ticket the player gave; empty for none.
  std::string account;
  bool in_lobby = false;
  std::string lobby;
  rooms::room* room = nullptr;
  int actor = 0;
  std::uint64_t last_heard_ms = 0;
  int bad_packets = 0;
  join_throttle joins;
};

/// The first run a member published in the room: later ones are passed on, never judged again.
struct member_run {
  /// Within what any boat can do, and within the pace of the boat published with it.
  bool plausible = false;
  float seconds = 0;  ///< The quarter-mile time it claims.
  std::int32_t fastest_value = 0;
  std::uint64_t published_ms = 0;
  /// Published no sooner after the countdown began than the run claims to have taken.
  bool on_time = false;
  /// The run as read; none for bytes that are no run.
  std::optional<published_run> run;
};

struct member {
  player_link* link = nullptr;
  int actor = 0;
  std::string nick_name;
  wire::properties properties;
};

/// One side of a two-player room's race, kept while its player is gone: a race is decided by what
/// both sides said, whoever left first.
struct race_entry {
  std::string account;
  std::string nick_name;
  std::uint32_t address = 0;
  std::optional<member_run> run;
  /// The game's verdict on the other side's run, once given.
  std::optional<bool> verdict;
};

struct live_object {
  wire::object_entry entry;
  /// Stream ticks that may still be relayed now (a token bucket).
  double tick_allowance = 0;
  std::uint64_t last_tick_ms = 0;
  /// Where its latest relayed tick put it, if its ticks carry a position.
  std::optional<std::array<float, 3>> position;
};

struct room {
  std::string name;
  std::string version;
  std::string lobby;
  bool visible = true;
  int max_players = 2;
  std::uint64_t age = 0;  ///< Order of creation: random joins try the oldest first.
  wire::properties properties;
  std::vector<std::string> lobby_keys;
  std::vector<member> members;  ///< By actor number, rising.
  int master_actor = 0;
  int next_actor = 1;
  std::map<int, live_object> objects;
  /// When the room's countdown began (0: not yet), and whether its race has been reported.
  std::uint64_t countdown_ms = 0;
  bool race_reported = false;
  /// The sides of its two-player race, by actor: each comes in with its first run or verdict.
  std::map<int, race_entry> race;
  /// Each player's boat as its relayed stream showed it from the countdown on, by actor, and the
  /// view id of the object watched.
  std::map<int, std::pair<int, beam_watch>> watches;

  member* find(int actor);
  bool full() const { return static_cast<int>(members.size()) >= max_players; }
  bool open() const { return next_actor <= wire::max_actor_number; }
  wire::properties lobby_properties() const;
};

struct room_host::impl {
  clock now;
  ENetHost* host = nullptr;
  bool shut_down = false;
  std::map<ENetPeer*, std::unique_ptr<player_link>> links;
  /// By version, then name: versions never meet.
  std::map<std::pair<std::string, std::string>, std::unique_ptr<room>> rooms;
  std::map<std::uint64_t, room*> rooms_by_age;
  std::uint64_t next_age = 1;
  std::uint64_t next_generated_name = 1;
  /// Makes generated room names hard to guess.
  std::mt19937_64 name_source{std::random_device{}()};
  std::map<std::uint32_t, join_throttle> joins_by_address;
  std::uint64_t last_sweep_ms = 0;
  race_reporter report_race;
  finishing_reporter report_finishing;
  invite_ledger invites;
  ticket_checker check_ticket;
  /// Made at the first run judged; none when the game's data could not be read.
  std::unique_ptr<boat_judge> judge;
  bool judge_tried = false;

  std::uint64_t now_ms() const { return now(); }
  std::uint32_t server_ms() const { return static_cast<std::uint32_t>(now()); }

  // Transport (room_host.cpp).
  void send(player_link& link, const wire::host_message& message);
  /// One packet for everyone in `to` but `except`.
  void broadcast(const room& to, const wire::host_message& message, const player_link* except,
                 std::uint8_t channel = wire::reliable_channel);
  void drop(player_link& link, std::uint32_t cause);
  void receive(player_link& link, const ENetPacket& packet);
  void lost(player_link& link);
  void sweep();

  // Rules (host_rooms.cpp).
  void handle(player_link& link, const wire::client_message& message);
  void join_lobby(player_link& link, const std::string& lobby);
  void leave_lobby(player_link& link);
  void create(player_link& link, wire::create_room request);
  void join_by_name(player_link& link, const std::string& name);
  void join_random(player_link& link, const wire::join_random& request);
  void enter(player_link& link, room& target);
  void leave(player_link& link, bool told);
  void set_room_properties(player_link& link, const wire::properties& changed);
  void set_player_properties(player_link& link, const wire::properties& changed);
  void spawn(player_link& link, wire::object_entry object);
  void relay_stream(player_link& link, const wire::stream& tick);
  void tell_lobby(const room& changed, bool removed);
  /// Takes note of a member's first published run, and reports the race once both are in.
  void note_run(room& target, member& self, const wire::properties& changed);
  /// Takes note of a member's verdict on the other side's run, once.
  void note_verdict(player_link& link, const wire::verdict& said);
  void sign_in(player_link& link, const std::string& ticket);
  race_entry& race_side_of(room& target, const member& self);
  /// Reports the race once both runs and both verdicts are in, or as void once it cannot be.
  void decide_race(room& target, bool abandoned);
  /// Whether the run agrees at every beam with the boat's stream as this host relayed it.
  bool agrees_with_stream(const room& target, int actor, const member_run& noted);
  /// Whether the run could have been run by the boat that this member published.
  bool within_boat(const member& self, const published_run& run);
  /// Marks a newcomer's settings as paid when the ledger has paid this pair before.
  void settle_invite(wire::property_value& settings, const player_link& newcomer,
                     const player_link& rival);
  room* find_room(const std::string& version, const std::string& name);
};

}  // namespace kelvara::server::rooms
