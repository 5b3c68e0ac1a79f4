/*
 * Brings a live room host and the clients under test together so that a test can send a request
 * and read the answer as a string. The fixture starts the host in SetUp; connect registers a
 * watched_client for polling, and create and join send a request and then pump until the client's
 * listeners have recorded an outcome. The recording relies on pump, which polls the registered
 * clients. raw_peer stands beside this: it writes bytes straight to ENet and moves on only while
 * its own service runs.
 */
#pragma once

// A room host on 127.0.0.1 at a free port, on a thread of its own, and real room clients that the
// test polls in bounded loops.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <enet/enet.h>
#include <gtest/gtest.h>

#include "protocol/rooms.h"
#include "server/rooms/room_host.h"
#include "services/rooms/enet_room_client.h"

namespace kelvara::services {

inline const std::string test_version = "26";

/// One client with everything it was told.
struct watched_client {
  std::unique_ptr<room_client> client = make_enet_room_client();
  std::vector<std::string> events;
  std::vector<properties> room_updates;
  std::vector<std::pair<int, properties>> player_updates;
  std::vector<networked_object> spawned;
  std::vector<int> destroyed;
  std::vector<stream_tick> ticks;
  std::vector<room_info> listed;
  std::vector<room_player> entered, left;
  std::optional<disconnect_cause> disconnected;

  // The listeners capture this, and polled keeps the address too, so a watched_client must stay
  // where it was built: after a move the callbacks would still write to the old object.
  watched_client() {
    auto& c = *client;
    c.on_connected_to_master.listen([this] { events.push_back("connected"); });
    c.on_disconnected.listen([this](disconnect_cause cause) { disconnected = cause; });
    c.on_joined_lobby.listen([this] { events.push_back("joined_lobby"); });
    c.on_room_list_update.listen([this](const std::vector<room_info>& rooms) {
      listed.insert(listed.end(), rooms.begin(), rooms.end());
    });
    c.on_created_room.listen([this] { events.push_back("created"); });
    c.on_create_room_failed.listen([this] { events.push_back("create_failed"); });
    c.on_joined_room.listen([this] { events.push_back("joined"); });
    c.on_join_room_failed.listen([this] { events.push_back("join_failed"); });
    c.on_join_random_failed.listen([this] { events.push_back("random_failed"); });
    c.on_left_room.listen([this] { events.push_back("left"); });
    c.on_player_entered_room.listen([this](const room_player& p) { entered.push_back(p); });
    c.on_player_left_room.listen([this](const room_player& p) { left.push_back(p); });
    c.on_room_properties_update.listen([this](const properties& p) { room_updates.push_back(p); });
    c.on_player_properties_update.listen([this](const room_player& player, const properties& p) {
      player_updates.emplace_back(player.actor_number, p);
    });
    c.on_object_spawned.listen([this](const networked_object& o) { spawned.push_back(o); });
    c.on_object_destroyed.listen([this](int view_id) { destroyed.push_back(view_id); });
    c.on_stream_tick.listen([this](const stream_tick& t) { ticks.push_back(t); });
  }

  // Lets one->join_room reach the client while one.events reaches the record.
  room_client* operator->() { return client.get(); }
  bool saw(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  /// The last event, or "".
  std::string last() const { return events.empty() ? "" : events.back(); }
};

class room_fixture : public testing::Test {
 protected:
  /// The host's clock runs with the real one, plus what a test skips ahead.
  std::atomic<std::int64_t> skipped_ms{0};
  std::unique_ptr<server::rooms::room_host> host;
  std::thread host_thread;
  // Plain pointers to clients that live in the test body. Entries are not taken out, so a client
  // must outlive the last pump of its test.
  std::vector<watched_client*> polled;

  void SetUp() override {
    auto real = server::rooms::steady_clock_ms();
    // Each reading adds the current skipped_ms to the real clock. The counter is atomic because
    // the test thread may raise it while the host runs on its own thread.
    host = std::make_unique<server::rooms::room_host>(
        "127.0.0.1", 0, [this, real] { return real() + static_cast<std::uint64_t>(skipped_ms); });
    host_thread = std::thread([this] { host->run(); });
  }

  void TearDown() override { stop_host(); }

  // Can be called again after a stop: the join leaves host_thread not joinable, so the call from
  // TearDown then does nothing. stop() has to come before join(), which waits for run() to return.
  void stop_host() {
    if (host && host_thread.joinable()) {
      host->stop();
      host_thread.join();
    }
  }

  std::string address() const { return "127.0.0.1:" + std::to_string(host->port()); }

  /// Polls every client until `done`, for at most `limit`. Steps of a millisecond.
  bool pump(const std::function<bool()>& done,
            std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    // The limit is looked at only between rounds, so a slow poll can overrun it, and a limit of
    // zero returns false without polling.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      for (auto* one : polled) {
        one->client->poll();
      }
      if (done()) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  /// Polls for a fixed while: to show that nothing more arrives.
  void settle(std::chrono::milliseconds span = std::chrono::milliseconds(150)) {
    pump([] { return false; }, span);
  }

  // An ASSERT in a helper leaves only the helper, so the test body goes on after a failed connect.
  void connect(watched_client& one, const std::string& version = test_version) {
    if (std::find(polled.begin(), polled.end(), &one) == polled.end()) {
      polled.push_back(&one);
    }
    ASSERT_TRUE(one->connect(address(), version));
    ASSERT_TRUE(pump([&] { return one->is_connected(); }));
  }

  /// Waits for the next outcome event after a request.
  std::string outcome(watched_client& one, std::size_t events_before) {
    // A timeout shows as an empty string. The caller must count the events before sending the
    // request, or an early answer would be taken for an old one.
    pump([&] { return one.events.size() > events_before; });
    return one.events.size() > events_before ? one.events.back() : "";
  }

  void create(watched_client& one, const std::string& name, room_options options = {},
              const std::string& lobby = "") {
    auto before = one.events.size();
    ASSERT_TRUE(one->create_room(name, options, lobby));
    // Success brings two events, created and then joined, so this waits for one more than join
    // does: with one event before, it waits until there are three and looks at the last.
    ASSERT_EQ(outcome(one, before + 1), "joined");
  }

  // Returns a string instead of asserting, so that a test can expect a failure as well as a
  // success. An empty string means that no answer came in time.
  std::string join(watched_client& one, const std::string& name) {
    auto before = one.events.size();
    if (!one->join_room(name)) {
      return "refused";
    }
    return outcome(one, before);
  }
};

/// An ENet peer that speaks whatever bytes a test gives it.
class raw_peer {
 public:
  explicit raw_peer(std::uint16_t port) {
    enet_initialize();
    host_ = enet_host_create(nullptr, 1, protocol::rooms::channel_count, 0, 0);
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = port;
    // This only starts the handshake; it completes while service runs, so wait_connected comes
    // before the first send.
    peer_ = enet_host_connect(host_, &address, protocol::rooms::channel_count, 0);
  }
  ~raw_peer() { enet_host_destroy(host_); }

  /// Services for `ms` milliseconds.
  void service(int ms) {
    // The body runs at least once, even for zero milliseconds. The inner loop goes on as long as
    // events keep coming, so a busy host can hold it past the deadline.
    ENetEvent event;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
      while (enet_host_service(host_, &event, 1) > 0) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
          connected_ = true;
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
          connected_ = false;
          disconnected_ = true;
        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
          received_.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
          enet_packet_destroy(event.packet);
        }
      }
    } while (std::chrono::steady_clock::now() < deadline);
  }

  bool wait_connected() {
    // Stops early on a disconnect too, so a peer that was turned away does not use up all 2000
    // rounds.
    for (int i = 0; i < 2000 && !connected_ && !disconnected_; ++i) {
      service(1);
    }
    return connected_;
  }

  void send(const protocol::rooms::bytes& data,
            std::uint8_t channel = protocol::rooms::reliable_channel) {
    // Packets on other channels go without the reliable flag and may be lost, as ENet does not
    // resend them.
    auto flags = channel == protocol::rooms::reliable_channel ? ENET_PACKET_FLAG_RELIABLE : 0;
    enet_peer_send(peer_, channel, enet_packet_create(data.data(), data.size(), flags));
    enet_host_flush(host_);
  }
  void say(const protocol::rooms::client_message& message,
           std::uint8_t channel = protocol::rooms::reliable_channel) {
    send(protocol::rooms::encode(message), channel);
  }

  bool connected() const { return connected_; }
  bool disconnected() const { return disconnected_; }
  const std::vector<protocol::rooms::bytes>& received() const { return received_; }

 private:
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  bool connected_ = false;
  bool disconnected_ = false;
  std::vector<protocol::rooms::bytes> received_;
};

}  // namespace kelvara::services
