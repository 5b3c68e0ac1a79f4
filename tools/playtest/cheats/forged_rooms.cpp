/*
 * Wraps a room client so that one value, the drag run that the local player publishes, can leave
 * in a false version while everything else passes unchanged. Calls go down to the wrapped client,
 * and its events are raised again on the wrapper, so a game can use the wrapper in its place. When
 * player properties are set, the run is decoded, altered according to the chosen lie and encoded
 * again in a copy. The lie is picked by name and stays the same for the life of the wrapper.
 */
#include "playtest/cheats/forged_rooms.h"

#include <stdexcept>
#include <utility>

#include "online/match/photon_keys.h"
#include "saves/records/match_records.h"

namespace kelvara::playtest {
namespace {

/// The published run, told as `lie` would have it. The reaction and the dial-in stay true.
time_block forge(time_block run, forgery lie) {
  // Every run that this side can race is a quarter mile or 1000 feet; both are rewritten.
  float time_block::*const times[] = {&time_block::time_60, &time_block::time_660,
                                      &time_block::time_875, &time_block::time_1000,
                                      &time_block::time_1320};
  // The arrays run in parallel: one index means the same distance in times, speeds and the feet
  // below, so their order must match.
  float time_block::*const speeds[] = {&time_block::speed_60, &time_block::speed_660,
                                       &time_block::speed_875, &time_block::speed_1000,
                                       &time_block::speed_1320};
  // A run without a quarter-mile time counts as a 1000-foot one, and its finish is the time there.
  const float finish = run.time_1320 > 0 ? run.time_1320 : run.time_1000;
  switch (lie) {
    case forgery::none:
      break;
    case forgery::fast: {
      const float feet[] = {60, 660, 875, 1000, 1320};
      for (std::size_t i = 0; i < std::size(times); ++i) {
        // Only distances that have a time are rewritten, so a 1000-foot run does not gain a
        // quarter-mile time. The times grow evenly with distance: 660 feet gives 0.9 * 660 / 1320
        // = 0.45 s.
        if (run.*times[i] > 0) {
          run.*times[i] = 0.9f * feet[i] / 1320;
          run.*speeds[i] = 999;
        }
      }
      break;
    }
    case forgery::zero:
      for (std::size_t i = 0; i < std::size(times); ++i) {
        run.*times[i] = 0;
        run.*speeds[i] = 0;
      }
      break;
    // Times of 1.0 s at 60 feet and 7.0 s at the finish go out as 7.0 and 1.0, with the times
    // between them and all speeds as they were. The conditional yields the field itself and not a
    // copy, so the swap changes the run.
    case forgery::falling:
      // The finish's time at the first beam, and the first beam's at the finish.
      std::swap(run.time_60, run.time_1320 > 0 ? run.time_1320 : run.time_1000);
      break;
    case forgery::quicker: {
      // One factor for all times keeps their proportions while the finish drops by 1.5 s. A finish
      // of 7.5 s gives 6.0 / 7.5 = 0.8, which turns 1.0 s at 60 feet into 0.8 s. Speeds stay as
      // they were, and a time of zero stays zero.
      const float share = (finish - 1.5f) / finish;
      for (float time_block::*const time : times) {
        run.*time *= share;
      }
      break;
    }
  }
  return run;
}

}  // namespace

// The match is exact, capitals included, so "Fast" throws. A new forgery needs an entry in this
// table, a case in forge and a mention in the error text.
forgery forgery_named(const std::string& name) {
  static const std::pair<const char*, forgery> names[] = {{"none", forgery::none},
                                                          {"fast", forgery::fast},
                                                          {"zero", forgery::zero},
                                                          {"falling", forgery::falling},
                                                          {"quicker", forgery::quicker}};
  for (const auto& [each, lie] : names) {
    if (name == each) {
      return lie;
    }
  }
  throw std::invalid_argument("A forged run is none, fast, zero, falling or quicker");
}

// Takes ownership of the client, which must not be null because its events are hooked up here. The
// parameter is already moved from when the body runs, hence the use of the member. The listeners
// capture this object's address.
forged_rooms::forged_rooms(std::unique_ptr<room_client> inner, forgery lie)
    : inner_(std::move(inner)), lie_(lie) {
  // The game listens to this client: everything the real one hears is passed on.
  room_client& real = *inner_;
  // Each event needs its own listener here. One that is added to the interface but not passed on
  // would never reach those who listen to the wrapper.
  real.on_connected_to_master.listen([this] { on_connected_to_master.raise(); });
  real.on_disconnected.listen(
      [this](services::disconnect_cause cause) { on_disconnected.raise(cause); });
  real.on_joined_lobby.listen([this] { on_joined_lobby.raise(); });
  real.on_room_list_update.listen(
      [this](const std::vector<services::room_info>& rooms) { on_room_list_update.raise(rooms); });
  real.on_created_room.listen([this] { on_created_room.raise(); });
  real.on_create_room_failed.listen([this] { on_create_room_failed.raise(); });
  real.on_joined_room.listen([this] { on_joined_room.raise(); });
  real.on_join_room_failed.listen([this] { on_join_room_failed.raise(); });
  real.on_join_random_failed.listen([this] { on_join_random_failed.raise(); });
  real.on_left_room.listen([this] { on_left_room.raise(); });
  real.on_player_entered_room.listen(
      [this](const services::room_player& player) { on_player_entered_room.raise(player); });
  real.on_player_left_room.listen(
      [this](const services::room_player& player) { on_player_left_room.raise(player); });
  real.on_room_properties_update.listen(
      [this](const services::properties& changed) { on_room_properties_update.raise(changed); });
  real.on_player_properties_update.listen(
      [this](const services::room_player& player, const services::properties& changed) {
        on_player_properties_update.raise(player, changed);
      });
  real.on_object_spawned.listen(
      [this](const services::networked_object& spawned) { on_object_spawned.raise(spawned); });
  real.on_object_destroyed.listen([this](int view_id) { on_object_destroyed.raise(view_id); });
  real.on_stream_tick.listen(
      [this](const services::stream_tick& tick) { on_stream_tick.raise(tick); });
}

// Works on a copy, as the caller's properties are const and should keep the true run. Other
// properties in the same call go along untouched, and so does a run that is not stored as bytes or
// does not decode.
bool forged_rooms::set_local_player_properties(const services::properties& changed) {
  services::properties sent = changed;
  const auto run = sent.find(PHOTON_game_player::DATA_timeblock_drag);
  // With no lie chosen the run is not even decoded, so the very bytes that the game supplied go
  // out.
  if (run != sent.end() && lie_ != forgery::none) {
    if (const auto* data = std::get_if<services::bytes>(&run->second)) {
      if (const auto real = BYTES_timeblock_load(*data)) {
        // The assignment replaces the value that data points into, so data must not be read after
        // it.
        run->second = BYTES_timeblock_save(forge(*real, lie_));
      }
    }
  }
  return inner_->set_local_player_properties(sent);
}

bool forged_rooms::connect(const std::string& server, const std::string& game_version) {
  return inner_->connect(server, game_version);
}
void forged_rooms::disconnect() {
  inner_->disconnect();
}
bool forged_rooms::is_connected() const {
  return inner_->is_connected();
}
bool forged_rooms::join_lobby(const std::string& lobby_name) {
  return inner_->join_lobby(lobby_name);
}
bool forged_rooms::leave_lobby() {
  return inner_->leave_lobby();
}
bool forged_rooms::in_lobby() const {
  return inner_->in_lobby();
}
bool forged_rooms::join_random_room(const std::string& lobby_name, const std::string& filter,
                                    int expected_max_players) {
  return inner_->join_random_room(lobby_name, filter, expected_max_players);
}
bool forged_rooms::create_room(const std::string& name, const services::room_options& options,
                               const std::string& lobby_name) {
  return inner_->create_room(name, options, lobby_name);
}
bool forged_rooms::join_room(const std::string& name) {
  return inner_->join_room(name);
}
bool forged_rooms::leave_room() {
  return inner_->leave_room();
}
bool forged_rooms::in_room() const {
  return inner_->in_room();
}
// The reference is to the inner client's own properties, not to a copy held here.
const services::properties& forged_rooms::room_properties() const {
  return inner_->room_properties();
}
std::vector<services::room_player> forged_rooms::players() const {
  return inner_->players();
}
std::optional<services::room_player> forged_rooms::local_player() const {
  return inner_->local_player();
}
void forged_rooms::set_nick_name(const std::string& name) {
  inner_->set_nick_name(name);
}
void forged_rooms::set_session_ticket(const std::string& ticket) {
  inner_->set_session_ticket(ticket);
}
// Verdicts on runs pass as given; the lie touches only the run that this side publishes.
bool forged_rooms::judge_run(int actor, bool accepted) {
  return inner_->judge_run(actor, accepted);
}
bool forged_rooms::set_room_properties(const services::properties& changed) {
  return inner_->set_room_properties(changed);
}
int forged_rooms::spawn(const std::string& prefab_name, engine::vec3 position,
                        engine::quat rotation) {
  return inner_->spawn(prefab_name, position, rotation);
}
// The payload arrives by value and is moved on, which saves a second copy for every tick.
bool forged_rooms::send_stream(int view_id, services::bytes payload) {
  return inner_->send_stream(view_id, std::move(payload));
}
std::uint32_t forged_rooms::server_timestamp() const {
  return inner_->server_timestamp();
}
// The wrapper keeps no queue of its own: what the inner client raises goes straight on through the
// listeners set in the constructor.
void forged_rooms::poll() {
  inner_->poll();
}

}  // namespace kelvara::playtest
