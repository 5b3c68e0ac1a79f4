#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/files.h"
#include "engine/core/math.h"

namespace kelvara::services {

using engine::bytes;

/// A custom property: a flag, a number, a text or a byte record.
using property_value = std::variant<bool, std::int32_t, std::string, bytes>;
/// Merged by key: a change names only the keys it sets.
using properties = std::map<std::string, property_value>;

/// Why a connection ended.
enum class disconnect_cause : int {
  none = 0,
  exception = 1,
  server_timeout = 2,
  client_timeout = 3,
  refused = 4,  ///< No server answered, or it turned us away (another game version, a full host).
  disconnect_by_server_logic = 7,
  disconnect_by_client_logic = 15,
};

struct room_player {
  int actor_number = 0;
  std::string nick_name;
  properties custom_properties;
  bool is_local = false;
  /// The room's first player; the host of a match.
  bool is_master_client = false;
};

/// A room as the lobby lists it.
struct room_info {
  std::string name;
  int player_count = 0;
  int max_players = 0;
  bool is_open = true;
  /// This update tells that the room is gone from the lobby.
  bool removed_from_list = false;
  /// Only the properties that the room's creator chose to show in the lobby.
  properties lobby_properties;
};

struct room_options {
  int max_players = 2;
  /// Listed in its lobby and found by random matchmaking. A hidden room is joined by name only.
  bool is_visible = true;
  properties custom_room_properties;
  std::vector<std::string> lobby_properties;
};

/// An object that a player made in the room, alive while its owner stays.
struct networked_object {
  int view_id = 0;
  int owner_actor = 0;
  std::string prefab_name;
  engine::vec3 position{0};
  engine::quat rotation = engine::no_rotation;
};

/// One tick of an object's stream, unreliable and unordered.
struct stream_tick {
  int view_id = 0;
  /// The shared clock when the owner sent it.
  std::uint32_t sent_ms = 0;
  bytes payload;
};

/// The client side of the match rooms. Every operation returns at once and is refused (false)
/// when it does not fit the state; the outcome comes later as one of the events, raised on the
/// game's thread inside `poll`. The server keeps one total order of property changes and sends each
/// to every player of the room, the one who made it included.
class room_client {
 public:
  virtual ~room_client() = default;

  // Connection.
  engine::event<> on_connected_to_master;
  engine::event<disconnect_cause> on_disconnected;
  // Lobbies: the default one has name "", the filtered one any other.
  engine::event<> on_joined_lobby;
  engine::event<const std::vector<room_info>&> on_room_list_update;
  // Rooms.
  engine::event<> on_created_room;
  engine::event<> on_create_room_failed;
  engine::event<> on_joined_room;
  engine::event<> on_join_room_failed;
  engine::event<> on_join_random_failed;
  engine::event<> on_left_room;
  engine::event<const room_player&> on_player_entered_room;
  engine::event<const room_player&> on_player_left_room;
  engine::event<const properties&> on_room_properties_update;
  engine::event<const room_player&, const properties&> on_player_properties_update;
  // Objects: a late joiner is told of every object already there.
  engine::event<const networked_object&> on_object_spawned;
  engine::event<int /*view_id*/> on_object_destroyed;
  engine::event<const stream_tick&> on_stream_tick;

  /// `server` is "HOST:PORT". Only clients with the same `game_version` meet.
  virtual bool connect(const std::string& server, const std::string& game_version) = 0;
  virtual void disconnect() = 0;
  virtual bool is_connected() const = 0;

  virtual bool join_lobby(const std::string& lobby_name) = 0;
  virtual bool leave_lobby() = 0;
  virtual bool in_lobby() const = 0;

  /// Joins the first open visible room of `lobby_name` that matches the filter, trying its
  /// ";"-separated alternatives in order (an empty alternative matches nothing). The grammar:
  /// comparisons of a lobby property with =, <, >, <=, >=, <> or BETWEEN a AND b (inclusive), over
  /// numbers and '...' texts, joined by AND.
  virtual bool join_random_room(const std::string& lobby_name, const std::string& filter,
                                int expected_max_players) = 0;
  /// An empty name lets the server name the room. A name already in use fails.
  virtual bool create_room(const std::string& name, const room_options& options,
                           const std::string& lobby_name) = 0;
  virtual bool join_room(const std::string& name) = 0;
  virtual bool leave_room() = 0;
  virtual bool in_room() const = 0;

  virtual const properties& room_properties() const = 0;
  virtual std::vector<room_player> players() const = 0;
  virtual std::optional<room_player> local_player() const = 0;
  virtual void set_nick_name(const std::string& name) = 0;
  /// The session ticket of the backend's sign-in, by which the host knows the player's account;
  /// kept and given again on every connection. A client without one is nobody's account.
  virtual void set_session_ticket(const std::string& /*ticket*/) {}
  /// Tells the host whether the run that the player `actor` published holds up against that
  /// player's boat as this game saw it race. Reliable, and said once per race.
  virtual bool judge_run(int /*actor*/, bool /*accepted*/) { return false; }

  /// Reliable; merged into the room's properties in the server's order.
  virtual bool set_room_properties(const properties& changed) = 0;
  /// Reliable; a player writes only their own.
  virtual bool set_local_player_properties(const properties& changed) = 0;

  /// The new object's view id, or 0 when not in a room.
  virtual int spawn(const std::string& prefab_name, engine::vec3 position,
                    engine::quat rotation) = 0;
  /// Unreliable; only the owner of the object sends.
  virtual bool send_stream(int view_id, bytes payload) = 0;

  /// The shared clock, in wrapping milliseconds; 0 until connected.
  virtual std::uint32_t server_timestamp() const = 0;

  /// Runs the events of what has arrived. Never waits.
  virtual void poll() = 0;
};

}  // namespace kelvara::services
