#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/rooms/room_client.h"

// An in-memory room server and its clients: enough of the rooms' behaviour for two players to
// meet and race in one process. Each client gets its events only from its own `poll`.
namespace kelvara::testing {

class fake_room_client;

class fake_room_server {
 public:
  struct member {
    fake_room_client* client = nullptr;
    services::room_player player;
  };
  struct room {
    std::string name;
    std::string lobby;
    services::room_options options;
    services::properties properties;
    std::vector<member> members;
    std::vector<services::networked_object> objects;
  };

  /// The shared clock in milliseconds; the test moves it.
  std::function<std::uint32_t()> clock = [] { return 0u; };
  std::vector<std::unique_ptr<room>> rooms;
  int next_actor = 1;
  int next_view = 1;
  int next_room = 1;

  room* find(const std::string& name);
  /// Whether the first alternative of `filter` that any room matches exists, and which room.
  room* match(const std::string& lobby, const std::string& filter);
  void remove_empty();
};

/// Whether `properties` meets one alternative of the rooms' filter grammar.
bool filter_matches(const std::string& alternative, const services::properties& properties);

class fake_room_client final : public services::room_client {
 public:
  explicit fake_room_client(fake_room_server& server) : server_(server) {}
  ~fake_room_client() override;

  bool connect(const std::string& server, const std::string& game_version) override;
  void disconnect() override;
  bool is_connected() const override { return connected_; }
  bool join_lobby(const std::string& lobby_name) override;
  bool leave_lobby() override;
  bool in_lobby() const override { return in_lobby_; }
  bool join_random_room(const std::string& lobby_name, const std::string& filter,
                        int expected_max_players) override;
  bool create_room(const std::string& name, const services::room_options& options,
                   const std::string& lobby_name) override;
  bool join_room(const std::string& name) override;
  bool leave_room() override;
  bool in_room() const override { return room_ != nullptr; }
  const services::properties& room_properties() const override;
  std::vector<services::room_player> players() const override;
  std::optional<services::room_player> local_player() const override;
  void set_nick_name(const std::string& name) override { nick_ = name; }
  bool set_room_properties(const services::properties& changed) override;
  bool set_local_player_properties(const services::properties& changed) override;
  int spawn(const std::string& prefab_name, engine::vec3 position, engine::quat rotation) override;
  bool send_stream(int view_id, services::bytes payload) override;
  std::uint32_t server_timestamp() const override { return connected_ ? server_.clock() : 0; }
  void poll() override;

  /// The server drops this client, as a network failure would.
  void drop(services::disconnect_cause cause);
  /// Every tick this client has received, newest last.
  std::vector<services::stream_tick> ticks;
  std::string last_game_version;
  /// Goes deaf and dumb: sends nothing and takes nothing, as a vanished player does.
  bool silent = false;

 private:
  friend class fake_room_server;
  void queue(std::function<void()> delivery);
  void enter(fake_room_server::room& joined);
  void leave_quietly();
  fake_room_server::member* me();

  fake_room_server& server_;
  std::deque<std::function<void()>> inbox_;
  fake_room_server::room* room_ = nullptr;
  bool connected_ = false;
  bool in_lobby_ = false;
  int actor_ = 0;
  std::string nick_;
  services::properties empty_;
};

}  // namespace kelvara::testing
