/*
 * Runs the rooms' UDP service on ENet: accepts peers, feeds their packets to the room logic and
 * cuts off those who break the rules. service() is one turn of the loop: it drains ENet's events,
 * sweeps when a second has passed and flushes what the handlers queued. The links map owns each
 * player's record, keyed by ENet peer, and an entry lives until the peer's disconnect event or
 * shutdown(). Except for stop(), which only sets an atomic flag, the calls belong on one thread,
 * because an ENet host has no locking of its own.
 */
#include "server/rooms/room_host.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "server/rooms/host_state.h"

namespace kelvara::server::rooms {

namespace {

/// Enough for every peer ENet can number.
constexpr std::size_t max_peers = 4000;
/// The largest packet either way: a late joiner's snapshot of a full room fits.
constexpr std::size_t max_packet_size = 2 * 1024 * 1024;
/// Packets that fail to decode before the sender is disconnected.
constexpr int bad_packet_budget = 8;
/// A player who sends nothing at all for this long (the client pings every second) is dropped.
constexpr std::uint64_t silence_limit_ms = 20'000;
// Silence is only looked for in a sweep, so a quiet player goes between about 20 and 21 seconds
// after the last packet, provided service() keeps being called.
constexpr std::uint64_t sweep_interval_ms = 1000;
/// ENet's own give-up times for a peer that stops answering, in milliseconds.
constexpr std::uint32_t peer_timeout_min_ms = 5000;
constexpr std::uint32_t peer_timeout_max_ms = 10000;
constexpr std::uint32_t goodbye_wait_ms = 1000;

// Initialises ENet once per process, however many hosts are made. If the lambda throws, call_once
// leaves the flag unset, so the next host tries again.
void start_enet() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (enet_initialize() != 0) {
      throw std::runtime_error("rooms: ENet did not start");
    }
  });
}

// ENet copies the bytes into the packet, so the encoded buffer may die on return. Without the
// reliable flag a packet may be lost, and ENet discards one that arrives after a newer one.
ENetPacket* packet_of(const wire::host_message& message, std::uint8_t channel) {
  auto data = wire::encode(message);
  enet_uint32 flags =
      channel == wire::reliable_channel ? enet_uint32{ENET_PACKET_FLAG_RELIABLE} : 0;
  return enet_packet_create(data.data(), data.size(), flags);
}

}  // namespace

clock steady_clock_ms() {
  return [] {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  };
}

// Both throws after ENet has started come before a host exists. That matters because the
// destructor does not run for a constructor that throws, so nothing would destroy the host.
room_host::room_host(const std::string& host, std::uint16_t port, clock now)
    : impl_(std::make_unique<impl>()) {
  start_enet();
  impl_->now = std::move(now);
  ENetAddress address{};
  if (enet_address_set_host(&address, host.c_str()) != 0) {
    throw std::runtime_error("rooms: unknown listen host " + host);
  }
  address.port = port;
  // The two zeros leave incoming and outgoing bandwidth unlimited.
  impl_->host = enet_host_create(&address, max_peers, wire::channel_count, 0, 0);
  if (!impl_->host) {
    throw std::runtime_error("rooms: cannot listen on " + host + ":" + std::to_string(port));
  }
  // Must follow enet_host_create, which fills in ENet's own default. enet_peer_send also refuses
  // packets above this size.
  impl_->host->maximumPacketSize = max_packet_size;
  impl_->last_sweep_ms = impl_->now_ms();
  std::fprintf(stderr, "rooms: listening on %s:%u (udp)\n", host.c_str(), this->port());
}

room_host::~room_host() {
  shutdown();
  enet_host_destroy(impl_->host);
}

void room_host::set_race_reporter(race_reporter report) {
  impl_->report_race = std::move(report);
}

void room_host::set_finishing_reporter(finishing_reporter report) {
  impl_->report_finishing = std::move(report);
}

void room_host::set_invite_ledger(invite_ledger ledger) {
  impl_->invites = std::move(ledger);
}

void room_host::set_ticket_checker(ticket_checker check) {
  impl_->check_ticket = std::move(check);
}

// Asks the socket itself, since after a request for port 0 only the system knows which port was
// given.
std::uint16_t room_host::port() const {
  ENetAddress bound{};
  if (enet_socket_get_address(impl_->host->socket, &bound) == 0) {
    return bound.port;
  }
  return impl_->host->address.port;
}

void room_host::service(int timeout_ms) {
  if (impl_->shut_down) {
    return;
  }
  ENetEvent event;
  // Only this first call may wait. The rest of the loop takes events already queued, so a burst is
  // handled in one turn, and a negative result (an ENet error) ends it like an empty queue.
  int got = enet_host_service(impl_->host, &event, static_cast<enet_uint32>(timeout_ms));
  while (got > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        auto link = std::make_unique<player_link>();
        link->peer = event.peer;
        link->address = event.peer->address.host;
        link->last_heard_ms = impl_->now_ms();
        // A borrowed pointer: the link stays at the same address when its unique_ptr moves into
        // the map below.
        event.peer->data = link.get();
        // The 0 keeps ENet's default retry limit; only the two time bounds are changed.
        enet_peer_timeout(event.peer, 0, peer_timeout_min_ms, peer_timeout_max_ms);
        impl_->links[event.peer] = std::move(link);
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE: {
        auto found = impl_->links.find(event.peer);
        if (found != impl_->links.end()) {
          impl_->receive(*found->second, *event.packet);
        }
        // A received packet belongs to the caller, so it is freed even when its peer has no link.
        enet_packet_destroy(event.packet);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        auto found = impl_->links.find(event.peer);
        if (found != impl_->links.end()) {
          impl_->lost(*found->second);
          impl_->links.erase(found);
        }
        // ENet reuses peer slots, so the pointer to the erased link must not stay behind for the
        // next player.
        event.peer->data = nullptr;
        break;
      }
      case ENET_EVENT_TYPE_NONE:
        break;
    }
    got = enet_host_check_events(impl_->host, &event);
  }
  if (impl_->now_ms() - impl_->last_sweep_ms >= sweep_interval_ms) {
    impl_->sweep();
  }
  // Sends what the handlers and the sweep queued now, instead of at the next turn.
  enet_host_flush(impl_->host);
}

// The 5 ms wait bounds how long an idle host takes to notice stop(); the goodbyes can then add up
// to a second.
void room_host::run() {
  while (!stopping_.load()) {
    service(5);
  }
  shutdown();
}

void room_host::stop() {
  stopping_.store(true);
}

void room_host::shutdown() {
  if (impl_->shut_down) {
    return;
  }
  // Set before the goodbyes so that a second call, such as the destructor's after run(), returns
  // at once and service() does nothing more.
  impl_->shut_down = true;
  for (auto& [peer, link] : impl_->links) {
    enet_peer_disconnect(peer, wire::cause::by_server_logic);
  }
  // Wait for the goodbyes to be acknowledged, so that every player hears the cause.
  auto deadline = impl_->now_ms() + goodbye_wait_ms;
  ENetEvent event;
  while (!impl_->links.empty() && impl_->now_ms() < deadline) {
    if (enet_host_service(impl_->host, &event, 10) > 0) {
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        // Unlike service(), this does not call lost(): the rooms are about to be cleared as a
        // whole.
        impl_->links.erase(event.peer);
      } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        enet_packet_destroy(event.packet);
      }
    }
  }
  // Peers that did not answer by the deadline are reset, which tells them nothing further.
  for (auto& [peer, link] : impl_->links) {
    enet_peer_reset(peer);
  }
  impl_->links.clear();
  impl_->rooms_by_age.clear();
  impl_->rooms.clear();
}

// ENet takes ownership of the packet only when the send succeeds; after a failure it must be freed
// here.
void room_host::impl::send(player_link& link, const wire::host_message& message) {
  ENetPacket* packet = packet_of(message, wire::reliable_channel);
  if (enet_peer_send(link.peer, wire::reliable_channel, packet) != 0) {
    enet_packet_destroy(packet);
  }
}

// All recipients share one packet, encoded when the first is found, so a room holding only
// `except` costs no encoding. Each successful send adds a reference; a failed one adds none.
void room_host::impl::broadcast(const room& to, const wire::host_message& message,
                                const player_link* except, std::uint8_t channel) {
  ENetPacket* packet = nullptr;
  for (const auto& one : to.members) {
    if (one.link == except) {
      continue;
    }
    if (!packet) {
      packet = packet_of(message, channel);
    }
    enet_peer_send(one.link->peer, channel, packet);
  }
  // ENet frees a packet when its last peer has sent it; one that went to no one is ours to free.
  if (packet && packet->referenceCount == 0) {
    enet_packet_destroy(packet);
  }
}

// The link stays in the map, so references held by callers such as receive() remain valid after
// this returns. From here on `closing` makes receive() ignore whatever the peer still sends.
void room_host::impl::drop(player_link& link, std::uint32_t cause) {
  // The player leaves at once; ENet's disconnect event later only forgets the link.
  lost(link);
  link.closing = true;
  enet_peer_disconnect(link.peer, cause);
}

void room_host::impl::receive(player_link& link, const ENetPacket& packet) {
  if (link.closing) {
    return;
  }
  // Set before decoding: even a packet that cannot be read proves the player is still there.
  link.last_heard_ms = now_ms();
  auto message = wire::decode_client_message(packet.data, packet.dataLength);
  if (!message) {
    // With a budget of 8, seven bad packets are let pass and the eighth disconnects.
    if (++link.bad_packets >= bad_packet_budget) {
      drop(link, wire::cause::by_server_logic);
    }
    return;
  }
  // The first readable message must be a hello with this exact protocol version; anything else is
  // refused. Only after that do messages reach handle().
  if (!link.greeted) {
    auto* greeting = std::get_if<wire::hello>(&*message);
    if (!greeting || greeting->protocol != wire::protocol_version) {
      drop(link, wire::cause::refused);
      return;
    }
    link.greeted = true;
    link.version = greeting->game_version;
    send(link, wire::welcome{server_ms()});
    return;
  }
  handle(link, *message);
}

void room_host::impl::lost(player_link& link) {
  if (link.room) {
    leave(link, false);
  }
  if (link.in_lobby) {
    leave_lobby(link);
  }
  link.greeted = false;
}

void room_host::impl::sweep() {
  auto at = now_ms();
  last_sweep_ms = at;
  // Gathered first and dropped afterwards, so that the room changes drop() causes do not happen
  // during the walk over the links.
  std::vector<player_link*> silent;
  for (auto& [peer, link] : links) {
    if (at - link->last_heard_ms > silence_limit_ms && !link->closing) {
      silent.push_back(link.get());
    }
  }
  for (auto* link : silent) {
    drop(*link, wire::cause::server_timeout);
  }
  for (auto it = joins_by_address.begin(); it != joins_by_address.end();) {
    // The times are unsigned: early on a clock that starts near 0, the subtraction would wrap to a
    // huge value and forget every failure, so the cutoff stays at 0.
    it->second.forget_before(at >= join_window_ms ? at - join_window_ms : 0);
    // An address still blocked is kept even with no recent failures, since erasing the entry would
    // lift the block early.
    if (it->second.failures_ms.empty() && !it->second.blocked(at)) {
      it = joins_by_address.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace kelvara::server::rooms
