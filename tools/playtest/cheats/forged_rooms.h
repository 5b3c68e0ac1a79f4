#pragma once

#include <memory>
#include <string>

#include "services/rooms/room_client.h"

// A cheat's game, as far as a play-tester needs one: the real room client, with the run that this
// side publishes rewritten on its way out. The game itself is left as it is.
namespace kelvara::playtest {

/// The lies that a side can tell about its run.
enum class forgery {
  none,
  fast,     ///< A quarter mile in 0.9 s at 999 mph.
  zero,     ///< A run of no time at all.
  falling,  ///< Times that fall with the distance.
  quicker,  ///< A real-looking run 1.5 s quicker than the boat's.
};

/// By name: none, fast, zero, falling or quicker. Throws on any other.
forgery forgery_named(const std::string& name);

/// Passes everything through to `inner`, but for the published run, which goes out forged.
class forged_rooms : public services::room_client {
 public:
  forged_rooms(std::unique_ptr<room_client> inner, forgery lie);

  bool connect(const std::string& server, const std::string& game_version) override;
  void disconnect() override;
  bool is_connected() const override;
  bool join_lobby(const std::string& lobby_name) override;
  bool leave_lobby() override;
  bool in_lobby() const override;
  bool join_random_room(const std::string& lobby_name, const std::string& filter,
                        int expected_max_players) override;
  bool create_room(const std::string& name, const services::room_options& options,
                   const std::string& lobby_name) override;
  bool join_room(const std::string& name) override;
  bool leave_room() override;
  bool in_room() const override;
  const services::properties& room_properties() const override;
  std::vector<services::room_player> players() const override;
  std::optional<services::room_player> local_player() const override;
  void set_nick_name(const std::string& name) override;
  void set_session_ticket(const std::string& ticket) override;
  bool judge_run(int actor, bool accepted) override;
  bool set_room_properties(const services::properties& changed) override;
  bool set_local_player_properties(const services::properties& changed) override;
  int spawn(const std::string& prefab_name, engine::vec3 position, engine::quat rotation) override;
  bool send_stream(int view_id, services::bytes payload) override;
  std::uint32_t server_timestamp() const override;
  void poll() override;

 private:
  std::unique_ptr<room_client> inner_;
  forgery lie_;
};

}  // namespace kelvara::playtest
