/*
 * Talks to a match-room host over ENet and turns its messages into events for the game. A call
 * such as `join_room` checks its limits, notes one pending operation and sends a reliable message;
 * the answer arrives in `poll`, where `handle` updates the stored state and then raises the event.
 * Regular calls to `poll` drive it all: postponed events, network traffic, the connect deadline
 * and the pings that estimate the server's clock. Each way a connection ends goes through `close`,
 * which resets connection and room state together. That state has no lock, so calls belong on one
 * thread.
 */
#include "services/rooms/enet_room_client.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>

#include <enet/enet.h>

#include "protocol/rooms.h"

namespace kelvara::services {

namespace {

namespace wire = protocol::rooms;

/// From `connect` until the host's welcome: past it, the connection counts as refused.
constexpr std::uint64_t connect_timeout_ms = 4000;
/// ENet's give-up times for a host that stops answering, in milliseconds.
constexpr std::uint32_t peer_timeout_min_ms = 5000;
constexpr std::uint32_t peer_timeout_max_ms = 10000;
constexpr std::uint64_t ping_interval_ms = 1000;
/// The first pings come quicker, so that the clock is in step soon after connecting.
constexpr std::uint64_t first_ping_interval_ms = 100;
// Pings 1 to 5 use the short interval; from the sixth on, `ping_interval_ms` applies.
constexpr int quick_pings = 5;
// The newest samples kept for `clock_offset`; an older one makes room, so that the estimate
// follows a drifting clock.
constexpr std::size_t clock_samples = 8;
/// A snapshot of a full room with every property at its limit fits.
constexpr std::size_t max_packet_size = 4 * 1024 * 1024;

// Joins several lambdas into one callable, so that `std::visit` picks the one for the message's
// type. A message type that no lambda accepts does not compile.
template <typename... handlers>
struct overloaded : handlers... {
  using handlers::operator()...;
};
template <typename... handlers>
overloaded(handlers...) -> overloaded<handlers...>;

// Steady rather than wall time: a change of the system's clock must not end a connection early or
// upset the ping times.
std::uint64_t local_ms() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Starts ENet once per process, however many clients there are. Later calls get the first result
// again, so a failed start is not retried.
bool start_enet() {
  static std::once_flag once;
  static bool started = false;
  std::call_once(once, [] { started = enet_initialize() == 0; });
  return started;
}

// Checks a change against the protocol's limits before it is sent. An empty change fails too,
// which is why `create_room`, where having no properties is fine, tests for that case itself.
bool fits_change(const properties& changed) {
  if (changed.empty() || changed.size() > wire::max_keys_per_change) {
    return false;
  }
  return std::all_of(changed.begin(), changed.end(), [](const auto& entry) {
    return !entry.first.empty() && entry.first.size() <= wire::max_key_size &&
           wire::stored_size(entry.second) <= wire::max_value_size;
  });
}

networked_object object_of(const wire::object_entry& entry) {
  return {entry.view_id, entry.owner_actor, entry.prefab_name,
          engine::vec3(entry.position.x, entry.position.y, entry.position.z),
          engine::quat(entry.rotation.w, entry.rotation.x, entry.rotation.y, entry.rotation.z)};
}

// Request methods return false when a request is refused here, before any answer from the host;
// true means it was queued, not that it succeeded. Success or failure comes later as an event.
class enet_room_client final : public room_client {
 public:
  // `close` raises no event and postponed ones are dropped, so no listener runs during
  // destruction.
  ~enet_room_client() override { close(true); }

  // Starts an attempt and returns; the outcome is `on_connected_to_master` or `on_disconnected`
  // from a later `poll`. False means nothing was started and no event follows.
  bool connect(const std::string& server, const std::string& game_version) override {
    // One connection at a time: while `host_` is set, a second attempt is turned down without
    // touching the first.
    if (host_ || game_version.size() > wire::max_name_size || !start_enet()) {
      return false;
    }
    // Splits at the last colon: "localhost:7000" gives host "localhost" and port 7000. A missing
    // colon or an empty host name is refused.
    auto colon = server.rfind(':');
    if (colon == std::string::npos || colon == 0) {
      return false;
    }
    unsigned port = 0;
    auto digits = std::string_view(server).substr(colon + 1);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // The whole tail must be a number: "70x" parses as 70 but stops before the "x", so it is
    // refused. The range check also keeps the cast to 16 bits below from changing the port.
    if (error != std::errc() || end != digits.data() + digits.size() || port == 0 || port > 65535) {
      return false;
    }
    // No address to listen on, one outgoing peer, no bandwidth limits. It is created after the
    // checks above, so their early returns have nothing to free.
    host_ = enet_host_create(nullptr, 1, wire::channel_count, 0, 0);
    if (!host_) {
      return false;
    }
    host_->maximumPacketSize = max_packet_size;
    version_ = game_version;
    stage_ = stage::connecting;
    // One deadline for both connecting and greeting; the CONNECT event does not extend it.
    connect_deadline_ = local_ms() + connect_timeout_ms;
    ENetAddress address{};
    address.port = static_cast<enet_uint16>(port);
    if (enet_address_set_host(&address, server.substr(0, colon).c_str()) == 0) {
      peer_ = enet_host_connect(host_, &address, wire::channel_count, 0);
    }
    if (peer_) {
      // The 0 keeps ENet's own default for the retry limit.
      enet_peer_timeout(peer_, 0, peer_timeout_min_ms, peer_timeout_max_ms);
    } else {
      // No such host: told as a refusal in the next poll.
      close(true);
      // Postponed so that the caller sees `connect` return before its listener runs. `close` has
      // already cleared `host_`, so the listener may connect again.
      later([this] { on_disconnected.raise(disconnect_cause::refused); });
    }
    return true;
  }

  // The state is offline as soon as this returns, while the event waits for the next `poll`.
  // Without a connection nothing happens and no event is raised.
  void disconnect() override {
    if (!host_) {
      return;
    }
    close(true);
    later([this] { on_disconnected.raise(disconnect_cause::disconnect_by_client_logic); });
  }

  bool is_connected() const override { return stage_ == stage::connected; }

  bool join_lobby(const std::string& lobby_name) override {
    if (!idle() || in_room_ || lobby_name.size() > wire::max_name_size) {
      return false;
    }
    // From here until the answer, `idle` is false and other lobby or room requests are refused, so
    // an answer can be matched to its request by kind alone.
    pending_ = operation::lobby;
    return send(wire::join_lobby{lobby_name});
  }

  bool leave_lobby() override {
    if (!is_connected() || !in_lobby_) {
      return false;
    }
    // No answer is awaited. Clearing the flag at once makes `handle` ignore room lists that were
    // already on their way.
    in_lobby_ = false;
    return send(wire::leave_lobby{});
  }

  bool in_lobby() const override { return in_lobby_; }

  bool join_random_room(const std::string& lobby_name, const std::string& filter,
                        int expected_max_players) override {
    // The range is checked before the cast to one byte below, which would otherwise turn -1 into
    // 255.
    if (!idle() || in_room_ || lobby_name.size() > wire::max_name_size ||
        filter.size() > wire::max_filter_size || expected_max_players < 0 ||
        expected_max_players > wire::max_room_players) {
      return false;
    }
    pending_ = operation::join;
    return send(
        wire::join_random{lobby_name, filter, static_cast<std::uint8_t>(expected_max_players)});
  }

  bool create_room(const std::string& name, const room_options& options,
                   const std::string& lobby_name) override {
    bool lobby_keys_fit = options.lobby_properties.size() <= wire::max_lobby_keys &&
                          std::all_of(options.lobby_properties.begin(),
                                      options.lobby_properties.end(), [](const auto& key) {
                                        return !key.empty() && key.size() <= wire::max_key_size;
                                      });
    if (!idle() || in_room_ || name.size() > wire::max_name_size ||
        lobby_name.size() > wire::max_name_size || options.max_players < wire::min_room_players ||
        options.max_players > wire::max_room_players || !lobby_keys_fit ||
        (!options.custom_room_properties.empty() && !fits_change(options.custom_room_properties))) {
      return false;
    }
    // A create is answered in two steps: `created_room` leaves this pending, and `joined_room`
    // ends it.
    pending_ = operation::create;
    return send(wire::create_room{name, lobby_name, static_cast<std::uint8_t>(options.max_players),
                                  options.is_visible, options.custom_room_properties,
                                  options.lobby_properties});
  }

  bool join_room(const std::string& name) override {
    if (!idle() || in_room_ || name.empty() || name.size() > wire::max_name_size) {
      return false;
    }
    pending_ = operation::join;
    return send(wire::join_room{name});
  }

  // The room's state stays readable until the host confirms with `left_room`; `in_room` is true
  // until then.
  bool leave_room() override {
    if (!is_connected() || !in_room_ || pending_ != operation::none) {
      return false;
    }
    pending_ = operation::leave;
    return send(wire::leave_room{});
  }

  bool in_room() const override { return in_room_; }

  const properties& room_properties() const override { return room_properties_; }

  // Copies, in order of actor number because `players_` is a sorted map.
  std::vector<room_player> players() const override {
    std::vector<room_player> all;
    for (const auto& [actor, player] : players_) {
      all.push_back(player);
    }
    return all;
  }

  // Empty outside a room, and also when the host's list did not include this client's own actor.
  std::optional<room_player> local_player() const override {
    auto found = players_.find(actor_);
    if (!in_room_ || found == players_.end()) {
      return std::nullopt;
    }
    return found->second;
  }

  void set_nick_name(const std::string& name) override {
    // Kept even while offline: the welcome handler sends it once connected, and again after each
    // reconnect, since `close` leaves it alone.
    nick_name_ = name.substr(0, wire::max_name_size);
    if (is_connected()) {
      send(wire::set_nick{nick_name_});
    }
  }

  void set_session_ticket(const std::string& ticket) override {
    // Stored like the nick name, and sent before it on welcome.
    ticket_ = ticket.substr(0, wire::max_ticket_size);
    if (is_connected()) {
      send(wire::sign_in{ticket_});
    }
  }

  bool judge_run(int actor, bool accepted) override {
    return in_room_ && send(wire::verdict{actor, accepted});
  }

  bool set_room_properties(const properties& changed) override {
    if (!in_room_ || !fits_change(changed)) {
      return false;
    }
    // `room_properties_` is not changed here. It follows when a `room_properties_changed` message
    // arrives, so reading it straight after this call still gives the old values.
    return send(wire::set_room_properties{changed});
  }

  bool set_local_player_properties(const properties& changed) override {
    if (!in_room_ || !fits_change(changed)) {
      return false;
    }
    return send(wire::set_player_properties{changed});
  }

  // Returns the new object's id, or 0 when it cannot be spawned. The object is not added to
  // `objects_` here; that takes an `object_spawned` message.
  int spawn(const std::string& prefab_name, engine::vec3 position, engine::quat rotation) override {
    if (!in_room_ || prefab_name.size() > wire::max_name_size ||
        next_object_ >= wire::view_ids_per_actor) {
      return 0;
    }
    // Each actor numbers objects in its own block, so clients can choose ids without asking the
    // host. Actor 2's first object gets 2 * `view_ids_per_actor` + 1. The limit tested above keeps
    // the count from running into actor 3's block.
    int view_id = actor_ * wire::view_ids_per_actor + next_object_++;
    wire::object_entry entry{view_id,
                             actor_,
                             prefab_name,
                             {position.x, position.y, position.z},
                             {rotation.w, rotation.x, rotation.y, rotation.z}};
    send(wire::spawn{entry});
    spawned_by_me_.push_back(view_id);
    return view_id;
  }

  // Sends state for an object this client spawned itself; other ids are refused.
  bool send_stream(int view_id, bytes payload) override {
    bool mine =
        std::find(spawned_by_me_.begin(), spawned_by_me_.end(), view_id) != spawned_by_me_.end();
    if (!in_room_ || !mine || payload.size() > wire::max_stream_payload) {
      return false;
    }
    auto data = wire::encode(
        wire::client_message{wire::stream{view_id, server_timestamp(), std::move(payload)}});
    // Flag 0 makes the packet unreliable but sequenced: a lost one is not sent again and a late
    // one is dropped, which suits updates that the next one replaces.
    ENetPacket* packet = enet_packet_create(data.data(), data.size(), 0);
    // `peer_` needs no null check: `in_room_` is true only while connected, and `close` clears
    // both.
    if (enet_peer_send(peer_, wire::stream_channel, packet) != 0) {
      enet_packet_destroy(packet);
      return false;
    }
    return true;
  }

  std::uint32_t server_timestamp() const override {
    if (!is_connected()) {
      return 0;
    }
    // The cast wraps to 32 bits as the server's clock does: local time 10000 with offset -12000
    // gives 4294965296, which is -2000 modulo 2^32.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(local_ms()) + clock_offset());
  }

  void poll() override {
    // Taken out before running, since an event may call `disconnect` or `connect` and queue
    // another. That one waits for the next `poll`, and this loop's vector stays untouched.
    auto due = std::move(deferred_);
    deferred_.clear();
    for (auto& event : due) {
      event();
    }
    // Tested after the postponed events, because those are mostly raised when the host is already
    // gone.
    if (!host_) {
      return;
    }
    ENetHost* serviced = host_;
    ENetEvent event;
    // Each event may run listeners that disconnect, or even connect anew: stop as soon as the
    // host serviced here is no longer ours.
    while (host_ == serviced && enet_host_service(host_, &event, 0) > 0) {
      switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
          // ENet's link is up, but the host must still accept the hello with a welcome before
          // requests are allowed.
          stage_ = stage::greeting;
          hello_sent_ = local_ms();
          send(wire::hello{wire::protocol_version, version_});
          break;
        case ENET_EVENT_TYPE_RECEIVE: {
          auto message = wire::decode_host_message(event.packet->data, event.packet->dataLength);
          // A received packet is ours to destroy. The message is used after this, so it must hold
          // its own copy of the data. One that does not decode is skipped without ending the
          // connection.
          enet_packet_destroy(event.packet);
          if (message) {
            handle(*message);
          }
          break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
          lost(event.data);
          break;
        case ENET_EVENT_TYPE_NONE:
          break;
      }
    }
    // A listener ended this connection or began another; the deadline and pings below must not act
    // on the new one in this pass.
    if (host_ != serviced) {
      return;
    }
    auto now = local_ms();
    if (stage_ != stage::connected && now >= connect_deadline_) {
      close(true);
      on_disconnected.raise(disconnect_cause::refused);
      return;
    }
    if (stage_ == stage::connected) {
      // `last_ping_` starts at 0, so the first ping normally leaves in the same `poll` as the
      // welcome.
      auto interval = pings_sent_ < quick_pings ? first_ping_interval_ms : ping_interval_ms;
      if (now - last_ping_ >= interval) {
        last_ping_ = now;
        ++pings_sent_;
        send(wire::ping{static_cast<std::uint32_t>(now)});
      }
    }
    // Sends what was queued since the last service call, such as the ping, instead of holding it
    // until the next `poll`.
    enet_host_flush(host_);
  }

 private:
  // Runs in this order, and `close` returns it to `offline` from any point. Requests need
  // `connected`.
  enum class stage { offline, connecting, greeting, connected };
  enum class operation { none, lobby, create, join, leave };

  struct clock_sample {
    std::uint32_t round_trip_ms = 0;
    std::int64_t offset_ms = 0;
  };

  bool idle() const { return is_connected() && pending_ == operation::none; }

  /// Ends the pending request when it is `expected`: an answer to nothing asked is ignored.
  bool finish(operation expected) {
    // A late or repeated answer finds another value here, so its handler raises nothing.
    if (pending_ != expected) {
      return false;
    }
    pending_ = operation::none;
    return true;
  }

  void later(std::function<void()> event) { deferred_.push_back(std::move(event)); }

  bool send(const wire::client_message& message) {
    if (!peer_) {
      return false;
    }
    auto data = wire::encode(message);
    ENetPacket* packet = enet_packet_create(data.data(), data.size(), ENET_PACKET_FLAG_RELIABLE);
    // ENet takes over the packet only when queuing succeeds; on failure it must be destroyed here
    // or it leaks.
    if (enet_peer_send(peer_, wire::reliable_channel, packet) != 0) {
      enet_packet_destroy(packet);
      return false;
    }
    return true;
  }

  /// Forgets the connection and every room state. `say_goodbye` tells the host first.
  void close(bool say_goodbye) {
    if (host_) {
      if (peer_ && say_goodbye) {
        // Out first: what was just queued (leaving the room, a last flag) would be dropped by
        // the disconnect, and the others would hear of the leave only by a time-out.
        enet_host_flush(host_);
        enet_peer_disconnect_now(peer_, 0);
      }
      // Frees the peer along with the host, so both pointers are cleared together.
      enet_host_destroy(host_);
    }
    host_ = nullptr;
    peer_ = nullptr;
    stage_ = stage::offline;
    // `deferred_` is left alone, so a disconnect event queued earlier is still delivered. So are
    // the version, nick name and ticket, which outlive a connection.
    pending_ = operation::none;
    in_lobby_ = false;
    pings_sent_ = 0;
    last_ping_ = 0;
    // Offsets measured against one host would be wrong for the next.
    samples_.clear();
    forget_room();
  }

  void forget_room() {
    in_room_ = false;
    actor_ = 0;
    room_properties_.clear();
    players_.clear();
    objects_.clear();
    spawned_by_me_.clear();
    // Ids can restart because the next room assigns an actor number of its own.
    next_object_ = 1;
  }

  void lost(std::uint32_t data) {
    // `data` is 0 when ENet gave up on a silent host, so a time-out is the starting assumption.
    auto cause = disconnect_cause::client_timeout;
    // Must be read before `close` resets the stage: a loss before the welcome counts as a refusal,
    // whatever `data` says.
    if (stage_ != stage::connected) {
      cause = disconnect_cause::refused;
    } else if (data == wire::cause::server_timeout || data == wire::cause::refused ||
               data == wire::cause::by_server_logic) {
      // The cast relies on these three wire codes having the same numbers as their
      // `disconnect_cause` values.
      cause = static_cast<disconnect_cause>(data);
    } else if (data != 0) {
      cause = disconnect_cause::exception;
    }
    // The peer is already gone, so no goodbye. Closing before raising lets the listener call
    // `connect` again.
    close(false);
    on_disconnected.raise(cause);
  }

  // Trusts the sample with the shortest round trip, because taking the midpoint can be wrong by at
  // most half of it. Until the first pong, the estimate from the welcome serves.
  std::int64_t clock_offset() const {
    if (samples_.empty()) {
      return welcome_offset_;
    }
    auto best = std::min_element(
        samples_.begin(), samples_.end(),
        [](const auto& a, const auto& b) { return a.round_trip_ms < b.round_trip_ms; });
    return best->offset_ms;
  }

  /// The server's wrapping clock as an offset from ours, by the difference in 32 bits.
  static std::int64_t offset_of(std::uint32_t server_ms, std::uint64_t local_at) {
    // Reading the difference as signed keeps it small across a wrap: server 5 and local 4294967290
    // give 11, not a jump of four billion.
    return static_cast<std::int32_t>(server_ms - static_cast<std::uint32_t>(local_at));
  }

  void update_player(const room_player& player) { players_[player.actor_number] = player; }

  // Compares with `actor_` and `master_actor_`, so both must be current before an entry is
  // converted.
  room_player player_of(const wire::player_entry& entry) const {
    room_player player;
    player.actor_number = entry.actor;
    player.nick_name = entry.nick_name;
    player.custom_properties = entry.custom_properties;
    player.is_local = entry.actor == actor_;
    player.is_master_client = entry.actor == master_actor_;
    return player;
  }

  // Rewrites the flag on every stored player, so that the copies handed out agree on a single
  // master.
  void set_master(int actor) {
    master_actor_ = actor;
    for (auto& [number, player] : players_) {
      player.is_master_client = number == actor;
    }
  }

  // Handlers change the stored state first and raise last, because a listener may call back into
  // this client or close it. After raising, they do not touch that state again.
  void handle(const wire::host_message& message) {
    std::visit(overloaded{
                   [&](const wire::welcome& m) {
                     if (stage_ != stage::greeting) {
                       return;
                     }
                     stage_ = stage::connected;
                     auto now = local_ms();
                     // Assumes the host stamped its clock halfway through the exchange: hello sent
                     // at 1000 and welcome at 1080 compare the stamp with local time 1040.
                     welcome_offset_ = offset_of(m.server_ms, now - (now - hello_sent_) / 2);
                     enet_peer_timeout(peer_, 0, peer_timeout_min_ms, peer_timeout_max_ms);
                     if (!ticket_.empty()) {
                       send(wire::sign_in{ticket_});
                     }
                     if (!nick_name_.empty()) {
                       send(wire::set_nick{nick_name_});
                     }
                     on_connected_to_master.raise();
                   },
                   [&](const wire::pong& m) {
                     auto now = local_ms();
                     // 32-bit subtraction survives a wrap of the echoed time. A stamp later than
                     // now becomes a huge number and is dropped with the slow pongs below.
                     auto round_trip = static_cast<std::uint32_t>(now) - m.client_ms;
                     if (round_trip > connect_timeout_ms) {
                       return;
                     }
                     if (samples_.size() == clock_samples) {
                       samples_.pop_front();
                     }
                     // Sent at 10000, back at 10060 with server time 50030: the round trip is 60,
                     // the midpoint 10030 and the offset 40000.
                     samples_.push_back({round_trip, offset_of(m.server_ms, now - round_trip / 2)});
                   },
                   [&](const wire::joined_lobby&) {
                     if (!finish(operation::lobby)) {
                       return;
                     }
                     in_lobby_ = true;
                     on_joined_lobby.raise();
                   },
                   [&](const wire::room_list& m) {
                     if (!in_lobby_) {
                       return;
                     }
                     std::vector<room_info> rooms;
                     for (const auto& entry : m.rooms) {
                       rooms.push_back({entry.name, entry.player_count, entry.max_players,
                                        entry.is_open, entry.removed, entry.lobby_properties});
                     }
                     on_room_list_update.raise(rooms);
                   },
                   [&](const wire::created_room&) {
                     // `finish` is not used here: the operation must stay pending, or `joined`
                     // would ignore the `joined_room` that follows.
                     if (pending_ == operation::create) {
                       on_created_room.raise();
                     }
                   },
                   [&](const wire::create_failed&) {
                     if (finish(operation::create)) {
                       on_create_room_failed.raise();
                     }
                   },
                   [&](const wire::joined_room& m) { joined(m); },
                   [&](const wire::join_failed&) {
                     if (finish(operation::join)) {
                       on_join_room_failed.raise();
                     }
                   },
                   [&](const wire::join_random_failed&) {
                     if (finish(operation::join)) {
                       on_join_random_failed.raise();
                     }
                   },
                   [&](const wire::left_room&) {
                     if (finish(operation::leave)) {
                       forget_room();
                       on_left_room.raise();
                     }
                   },
                   [&](const wire::player_entered& m) {
                     if (!in_room_) {
                       return;
                     }
                     auto player = player_of(m.player);
                     update_player(player);
                     on_player_entered_room.raise(player);
                   },
                   [&](const wire::player_left& m) {
                     auto found = players_.find(m.actor);
                     if (!in_room_ || found == players_.end()) {
                       return;
                     }
                     // Copied before the erase, as the listener still needs to know who left. The
                     // new master is set before the event, so listeners already see it.
                     auto player = found->second;
                     players_.erase(found);
                     set_master(m.master_actor);
                     on_player_left_room.raise(player);
                   },
                   [&](const wire::room_properties_changed& m) {
                     if (!in_room_) {
                       return;
                     }
                     for (const auto& [key, value] : m.changed) {
                       room_properties_[key] = value;
                     }
                     on_room_properties_update.raise(m.changed);
                   },
                   [&](const wire::player_properties_changed& m) {
                     auto found = players_.find(m.actor);
                     if (!in_room_ || found == players_.end()) {
                       return;
                     }
                     for (const auto& [key, value] : m.changed) {
                       found->second.custom_properties[key] = value;
                     }
                     // A copy, because a listener that disconnects clears `players_` and would
                     // leave a reference into it dangling.
                     auto player = found->second;
                     on_player_properties_update.raise(player, m.changed);
                   },
                   [&](const wire::object_spawned& m) {
                     if (!in_room_) {
                       return;
                     }
                     auto object = object_of(m.object);
                     objects_[object.view_id] = object;
                     on_object_spawned.raise(object);
                   },
                   [&](const wire::object_destroyed& m) {
                     // A repeated or unknown id erases nothing and so raises nothing.
                     if (in_room_ && objects_.erase(m.view_id) > 0) {
                       on_object_destroyed.raise(m.view_id);
                     }
                   },
                   [&](const wire::stream_relay& m) {
                     // Updates for an object not known here, such as one already destroyed, are
                     // dropped.
                     if (in_room_ && objects_.contains(m.view_id)) {
                       on_stream_tick.raise(stream_tick{m.view_id, m.sent_ms, m.payload});
                     }
                   },
               },
               message);
  }

  // Completes both a join and a create. Anything else pending, or already being in a room, makes
  // the message ignored.
  void joined(const wire::joined_room& m) {
    if (in_room_ || (pending_ != operation::join && pending_ != operation::create)) {
      return;
    }
    pending_ = operation::none;
    in_lobby_ = false;
    in_room_ = true;
    // Set before the players are converted, since `player_of` derives the local and master flags
    // from these two.
    actor_ = m.actor;
    master_actor_ = m.master_actor;
    room_properties_ = m.room_properties;
    for (const auto& entry : m.players) {
      update_player(player_of(entry));
    }
    for (const auto& entry : m.objects) {
      objects_[entry.view_id] = object_of(entry);
    }
    // Looping over a copy matters: listeners may leave or disconnect, which clears `objects_` in
    // mid-loop. The check in the loop then stops the remaining events.
    auto objects = objects_;
    on_joined_room.raise();
    for (const auto& [view_id, object] : objects) {
      if (!in_room_) {
        return;
      }
      on_object_spawned.raise(object);
    }
  }

  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  stage stage_ = stage::offline;
  operation pending_ = operation::none;
  std::string version_;
  std::string nick_name_;
  std::string ticket_;
  std::uint64_t connect_deadline_ = 0;
  std::uint64_t hello_sent_ = 0;
  // Events raised at the start of the next `poll`, in the order they were queued.
  std::vector<std::function<void()>> deferred_;

  bool in_lobby_ = false;
  bool in_room_ = false;
  int actor_ = 0;
  int master_actor_ = 0;
  properties room_properties_;
  std::map<int, room_player> players_;
  std::map<int, networked_object> objects_;
  std::vector<int> spawned_by_me_;
  // Starts at 1 and counts up within a room; numbers are not reused there.
  int next_object_ = 1;

  std::int64_t welcome_offset_ = 0;
  // Oldest at the front, at most `clock_samples` long.
  std::deque<clock_sample> samples_;
  std::uint64_t last_ping_ = 0;
  int pings_sent_ = 0;
};

}  // namespace

std::unique_ptr<room_client> make_enet_room_client() {
  return std::make_unique<enet_room_client>();
}

}  // namespace kelvara::services
