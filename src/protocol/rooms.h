#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// What the game and its room host say to each other over ENet (UDP), on the port number of the
// server's HTTP. Channel `reliable_channel` carries every message but the streams, reliably and in
// order; channel `stream_channel` carries `stream` messages unreliably.
//
// A message is one packet: a kind byte, then its fields, little-endian. Texts and byte records
// carry their length first (16 bits for names and keys, 32 bits for values), and every list its
// count (16 bits). A decoder refuses a packet that is truncated, that has bytes left over, that
// names an unknown kind or property type, or whose fields exceed the limits below.
//
// After ENet's connect the client says `hello`; the host answers `welcome`, or disconnects with
// the cause `refused`. A disconnect's data is the cause as the room client reports it.
namespace kelvara::protocol::rooms {

using bytes = std::vector<std::uint8_t>;
/// The same types, in the same order, as the room client's property value.
using property_value = std::variant<bool, std::int32_t, std::string, bytes>;
using properties = std::map<std::string, property_value>;

inline constexpr std::uint16_t protocol_version = 1;
inline constexpr std::uint8_t reliable_channel = 0;
inline constexpr std::uint8_t stream_channel = 1;
inline constexpr std::size_t channel_count = 2;

// Limits, in bytes where not said otherwise.
inline constexpr std::size_t max_name_size = 64;  ///< Room, lobby, nick, version, prefab names.
inline constexpr std::size_t max_key_size = 64;
inline constexpr std::size_t max_value_size = 32 * 1024;
inline constexpr std::size_t max_keys_per_change = 64;
/// Stored properties of one player or one room: keys and their total size.
inline constexpr std::size_t max_keys_stored = 256;
inline constexpr std::size_t max_properties_size = 256 * 1024;
inline constexpr std::size_t max_lobby_keys = 16;
inline constexpr std::size_t max_filter_size = 1024;
inline constexpr std::size_t max_stream_payload = 1024;
inline constexpr int min_room_players = 2;
inline constexpr int max_room_players = 4;
inline constexpr std::size_t max_listed_rooms = 1000;
inline constexpr std::size_t max_ticket_size = 512;

/// Disconnect data (the room client's causes).
namespace cause {
inline constexpr std::uint32_t server_timeout = 2;
inline constexpr std::uint32_t refused = 4;
inline constexpr std::uint32_t by_server_logic = 7;
}  // namespace cause

/// A view id is actor × `view_ids_per_actor` + n, with n in 1..view_ids_per_actor − 1, so that a
/// client names its objects without asking the host.
inline constexpr int view_ids_per_actor = 1000;
/// Above this actor number a room takes no one new (so view ids stay within 32 bits).
inline constexpr int max_actor_number = 2'000'000;

/// Size of the properties when stored: keys and values.
std::size_t stored_size(const properties& values);
std::size_t stored_size(const property_value& value);

struct vec3 {
  float x = 0, y = 0, z = 0;
};
struct quat {
  float w = 1, x = 0, y = 0, z = 0;
};

struct player_entry {
  std::int32_t actor = 0;
  std::string nick_name;
  properties custom_properties;
};

struct object_entry {
  std::int32_t view_id = 0;
  std::int32_t owner_actor = 0;
  std::string prefab_name;
  vec3 position;
  quat rotation;
};

struct room_entry {
  std::string name;
  std::uint8_t player_count = 0;
  std::uint8_t max_players = 0;
  bool is_open = true;
  bool removed = false;
  properties lobby_properties;
};

// -- From the client ------------------------------------------------------------------------------

struct hello {
  std::uint16_t protocol = protocol_version;
  std::string game_version;
};
struct ping {
  std::uint32_t client_ms = 0;
};
struct set_nick {
  std::string nick_name;
};
struct join_lobby {
  std::string lobby;
};
struct leave_lobby {};
struct create_room {
  std::string name;  ///< Empty: the host names it.
  std::string lobby;
  std::uint8_t max_players = 2;
  bool visible = true;
  properties room_properties;
  std::vector<std::string> lobby_keys;
};
struct join_room {
  std::string name;
};
struct join_random {
  std::string lobby;
  std::string filter;
  std::uint8_t expected_max_players = 0;  ///< 0: any.
};
struct leave_room {};
struct set_room_properties {
  properties changed;
};
struct set_player_properties {
  properties changed;
};
struct spawn {
  object_entry object;  ///< `owner_actor` is ignored: the sender owns it.
};
struct stream {
  std::int32_t view_id = 0;
  std::uint32_t sent_ms = 0;
  bytes payload;
};
/// The session ticket of the player's backend sign-in: the host learns which account plays. Sent
/// again after every sign-in; an empty or unknown ticket leaves the player without one.
struct sign_in {
  std::string ticket;
};
/// The game's judgement of the run that another player of its room published: whether it holds up
/// against that player's boat as this game saw it race.
struct verdict {
  std::int32_t actor = 0;
  bool accepted = false;
};

using client_message = std::variant<hello, ping, set_nick, join_lobby, leave_lobby, create_room,
                                    join_room, join_random, leave_room, set_room_properties,
                                    set_player_properties, spawn, stream, sign_in, verdict>;

// -- From the host --------------------------------------------------------------------------------

struct welcome {
  std::uint32_t server_ms = 0;
};
struct pong {
  std::uint32_t client_ms = 0;
  std::uint32_t server_ms = 0;
};
struct joined_lobby {};
struct room_list {
  std::vector<room_entry> rooms;
};
struct created_room {};
struct create_failed {};
struct joined_room {
  std::string name;
  std::int32_t actor = 0;
  std::int32_t master_actor = 0;
  properties room_properties;
  std::vector<player_entry> players;
  std::vector<object_entry> objects;
};
struct join_failed {};
struct join_random_failed {};
struct left_room {};
struct player_entered {
  player_entry player;
};
struct player_left {
  std::int32_t actor = 0;
  std::int32_t master_actor = 0;
};
struct room_properties_changed {
  properties changed;
};
struct player_properties_changed {
  std::int32_t actor = 0;
  properties changed;
};
struct object_spawned {
  object_entry object;
};
struct object_destroyed {
  std::int32_t view_id = 0;
};
/// A stream tick relayed to the others: the same fields as the client's.
struct stream_relay {
  std::int32_t view_id = 0;
  std::uint32_t sent_ms = 0;
  bytes payload;
};

using host_message =
    std::variant<welcome, pong, joined_lobby, room_list, created_room, create_failed, joined_room,
                 join_failed, join_random_failed, left_room, player_entered, player_left,
                 room_properties_changed, player_properties_changed, object_spawned,
                 object_destroyed, stream_relay>;

bytes encode(const client_message& message);
bytes encode(const host_message& message);
std::optional<client_message> decode_client_message(const std::uint8_t* data, std::size_t size);
std::optional<host_message> decode_host_message(const std::uint8_t* data, std::size_t size);

}  // namespace kelvara::protocol::rooms
