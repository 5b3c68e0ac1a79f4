// The match as the race sees it: the room's data and flags, the waits for the other player, and
// the stream of the boats.

#include "engine/core/world.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "online/match/match_checks.h"
#include "online/match/match_lobby.h"
#include "online/match/photon_messenger.h"
#include "online/match/run_checks.h"
#include "online/match/zu_photon.h"
#include "racing/events/menu_event.h"
#include "racing/race/race_manager.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/data_manager.h"
#include "simulation/boat/boat.h"

namespace kelvara {
namespace {

/// Seconds between two ticks of the stream: ten a second.
constexpr float tick_seconds = 0.1f;
/// Real seconds that the rival's boat may take to cross the finish here after their run has
/// arrived: far more than the stream's delay.
constexpr double seen_patience_seconds = 10;

double real_now() {
  return engine::world::current().clock.real_time();
}

bool raised(const services::properties& table, const char* name) {
  const auto found = table.find(name);
  return found != table.end() && match_checks::flag_of(found->second).value_or(false);
}

}  // namespace

void zu_photon::reset_match() {
  sent_room_data_.clear();
  room_data_taken_ = false;
  match_loading_ = false;
  match_started_ = false;
  fastest_time_posted_ = false;
  pending_run_.reset();
  rival_run_seen = {};
  steps_taken_ = 0;
  waiting_ = wait_kind::none;
  PHOTON_DATA_player = {};
  PHOTON_DATA_rival = {};
}

double zu_photon::wait_limit_seconds(wait_kind kind) {
  const RaceManager* race = RaceManager::instance;
  if (race == nullptr) {
    return peer_timeout_seconds;
  }
  // An honest opponent may take as long as the race allows: the whole prep time to pull up to
  // the rope, and the whole race time to cross the line (or be disqualified for not doing so).
  switch (kind) {
    case wait_kind::race_start:
      return race->prep_timeout_time + peer_timeout_seconds;
    case wait_kind::run:
      return race->maximum_race_time + peer_timeout_seconds;
    default:
      return peer_timeout_seconds;
  }
}

void zu_photon::wait_for(wait_kind kind) {
  waiting_ = kind;
  wait_deadline_ = real_now() + wait_limit_seconds(kind);
}

void zu_photon::abandon_match(const std::string& message) {
  const bool racing = match_started_;
  waiting_ = wait_kind::none;
  MASTER_disconnect();
  RaceManager* race = RaceManager::instance;
  if (!racing || race == nullptr) {
    // Still in the lobby: its page, with the reason.
    if (lobby != nullptr) {
      lobby->EVENT_match_abandoned(message);
    }
    return;
  }
  match_started_ = false;
  race->network_race_ended = true;
  race->force_stop_race();
  zu::core->menu->info_stripe->send_message(message);
  ui_hud::instance->menu_event->toggle_return_to_map();
}

void zu_photon::OnRoomPropertiesUpdate(const services::properties& changed) {
  const services::properties& room_now = room()->room_properties();
  if (const auto stamp = room_now.find(PHOTON_room::SYNC_server_time); stamp != room_now.end()) {
    if (const auto value = match_checks::number_of(stamp->second)) {
      timer_startTime = *value;
    }
  }
  if (const auto found = changed.find(PHOTON_game_room::DATA_room); found != changed.end()) {
    take_room_data(found->second);
  }
  step_race(changed);
  EVENT_OnRoomPropertiesUpdate.raise(changed);
}

void zu_photon::take_room_data(const services::property_value& value) {
  if (room_data_taken_) {
    // The match is under way: a second "DATA_room" from anyone changes nothing.
    log::warning("Photon: [WARNING] The room's data changed again; it is ignored.");
    return;
  }
  const auto record = match_checks::bytes_of(value, match_checks::most_record_bytes);
  // The host knows what it set; anything else came from the guest, who may not set it.
  if (!record || (is_host && !std::ranges::equal(*record, sent_room_data_))) {
    log::warning("Photon: [WARNING] The room's data did not come from its host.");
    if (!is_host) {
      abandon_match("The match's settings could not be read.");
    }
    return;
  }
  const auto settings = match_checks::room_from(*record);
  RaceManager& race = *RaceManager::instance;
  if (!settings || !race.level_dictionary.contains(settings->level_id)) {
    abandon_match("The match's settings could not be read.");
    return;
  }
  room_data_taken_ = true;
  DataManager::instance->network_room_settings_profile = *settings;
  try_load_match();
}

bool zu_photon::race_running() const {
  const RaceManager* race = RaceManager::instance;
  return match_started_ && race != nullptr && race->networked && race->race_started &&
         !race->race_ended;
}

void zu_photon::on_rival_data() {
  try_load_match();
}

void zu_photon::try_load_match() {
  if (match_loading_) {
    return;
  }
  // The race needs the other boat before it loads.
  const bool rival_ready = PHOTON_rival != nullptr && PHOTON_rival->has_rival_data();
  if (!rival_ready) {
    wait_for(wait_kind::peer_data);
    return;
  }
  if (!room_data_taken_) {
    wait_for(wait_kind::room_data);
    return;
  }
  match_loading_ = true;
  match_started_ = true;
  RaceManager& race = *RaceManager::instance;
  race.match = this;
  EVENT_load_match.raise();
  race.remote_username = PHOTON_DATA_rival.player_settings_profile.username;
  waiting_ = wait_kind::none;
}

void zu_photon::step_race(const services::properties& changed) {
  RaceManager* race = RaceManager::instance;
  if (!match_started_ || race == nullptr || !race->networked) {
    return;
  }
  // Each step once, and only after the one before: a flag out of turn is a peer's mistake.
  struct step {
    const char* flag;
    void (zu_photon::*take)(RaceManager&);
  };
  static constexpr std::array steps{
      step{PHOTON_game_room::SYNC_level_loaded, &zu_photon::on_level_loaded},
      step{PHOTON_game_room::SYNC_race_start, &zu_photon::on_race_start},
      step{PHOTON_game_room::SYNC_countdown_ready, &zu_photon::on_countdown_ready},
      step{PHOTON_game_room::SYNC_race_over, &zu_photon::on_race_over},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (raised(changed, steps[i].flag) && steps_taken_ == i) {
      ++steps_taken_;
      (this->*steps[i].take)(*race);
    }
  }
}

void zu_photon::on_level_loaded(RaceManager& race) {
  waiting_ = wait_kind::none;
  race.start_prep_timer();
}

void zu_photon::on_race_start(RaceManager& race) {
  waiting_ = wait_kind::none;
  race.start_countdown();
}

void zu_photon::on_countdown_ready(RaceManager& race) {
  waiting_ = wait_kind::none;
  race.run_countdown();
}

void zu_photon::on_race_over(RaceManager& race) {
  waiting_ = wait_kind::none;
  race.network_race_ended = true;
  race.boat_rival->NETWORK_unhook(true);
  race.boat_player->NETWORK_unhook(false);
  MASTER_disconnect();
}

void zu_photon::on_rival_run_published(const time_block& run) {
  RaceManager& race = *RaceManager::instance;
  // No faster than the rival's boat can go, and never faster than any boat of the game.
  const float most_mph =
      std::min(run_checks::fastest_boat_mph,
               run_checks::top_speed_margin * run_checks::top_speed_of(*race.boat_rival->profile));
  if (const auto why = run_checks::impossible(run, race.race_length, most_mph)) {
    void_round(*why);
    return;
  }
  pending_run_ = run;
  pending_deadline_ = real_now() + seen_patience_seconds;
  judge_rival_run();
}

void zu_photon::judge_rival_run() {
  if (!pending_run_) {
    return;
  }
  if (!race_running()) {
    // The round ended on this side first (a disqualification): the run no longer counts.
    pending_run_.reset();
    return;
  }
  RaceManager& race = *RaceManager::instance;
  timekeep_drag& keeper = *race.boat_rival->timekeep_drag;
  if (PHOTON_rival == nullptr || !PHOTON_rival->watch.finished(race.race_length)) {
    if (real_now() > pending_deadline_) {
      void_round("its boat never crossed the finish here");
    }
    return;
  }
  rival_run_seen = PHOTON_rival->watch.run();
  const time_block run = *pending_run_;
  pending_run_.reset();
  if (const auto why = run_checks::disagrees(run, rival_run_seen, race.race_length)) {
    void_round(*why);
    return;
  }
  tell_verdict(true);
  keeper.time_block = run;
  keeper.published_run_taken = true;
  keeper.race_finished = true;
  PHOTON_DATA_rival = PHOTON_rival->data.copy();
  on_rival_run();
}

void zu_photon::tell_verdict(bool accepted) {
  services::room_client* rooms = room();
  if (rooms != nullptr && PHOTON_rival != nullptr) {
    rooms->judge_run(PHOTON_rival->owner_actor, accepted);
  }
}

void zu_photon::void_round(const std::string& why) {
  log::warning("Photon: [WARNING] The opponent's run is refused: {}.", why);
  // The room host records the race only if both games took both runs.
  tell_verdict(false);
  pending_run_.reset();
  // Nobody's result counts: no fastest time, no prize and no loss, for either player.
  abandon_match("Your opponent's run does not hold up against their boat. The round is void.");
}

void zu_photon::on_rival_run() {
  if (PHOTON_player != nullptr) {
    PHOTON_player->set_key(PHOTON_game_player::SYNC_race_over, true);
  }
  if (waiting_ == wait_kind::run) {
    waiting_ = wait_kind::none;
  }
  RaceManager::instance->check_race_end();
}

void zu_photon::on_messenger_spawned(photon_messenger& spawned) {
  if (!spawned.is_mine && spawned.has_rival_data()) {
    try_load_match();
  }
}

// match_link

direction zu_photon::own_lane() const {
  // The room's creator keeps its side; the other player takes the other.
  return is_host ? PHOTON_DATA_player.player_settings_profile.boat_direction
                 : PHOTON_DATA_rival.player_settings_profile.opposite_direction();
}

void zu_photon::raise(match_flag flag) {
  if (PHOTON_player == nullptr) {
    return;
  }
  switch (flag) {
    case match_flag::location_loaded:
      PHOTON_player->set_key(PHOTON_game_player::SYNC_level_loaded, true);
      wait_for(wait_kind::level_loaded);
      break;
    case match_flag::race_start:
      PHOTON_player->set_key(PHOTON_game_player::SYNC_race_start, true);
      wait_for(wait_kind::race_start);
      break;
    case match_flag::countdown_ready:
      PHOTON_player->set_key(PHOTON_game_player::SYNC_countdown_ready, true);
      wait_for(wait_kind::countdown_ready);
      break;
    case match_flag::disqualified:
      PHOTON_player->set_key(PHOTON_game_player::FLAG_disqualified, true);
      // The round is over for this player; the end of the race closes the connection.
      waiting_ = wait_kind::none;
      break;
  }
}

float zu_photon::seconds_since_start_stamp() const {
  return TIMER_getTimeSinceStamp();
}

void zu_photon::publish_run(const time_block& /*run*/) {
  if (PHOTON_player == nullptr) {
    return;
  }
  PHOTON_player->save_timeblock_drag();
  if (PHOTON_rival == nullptr || !PHOTON_rival->has_published_run()) {
    wait_for(wait_kind::run);
  }
}

void zu_photon::post_fastest_time(float seconds) {
  if (fastest_time_posted_) {
    return;
  }
  fastest_time_posted_ = true;
  EVENT_fastest_time.raise(seconds);
}

void zu_photon::disconnect() {
  match_started_ = false;
  MASTER_disconnect();
}

void zu_photon::on_update() {
  judge_rival_run();
  if (waiting_ != wait_kind::none && real_now() > wait_deadline_) {
    log::warning("Photon: [WARNING] The other player did not answer in time.");
    abandon_match("Your opponent stopped responding. The match has been ended.");
  }
  if (real_now() >= next_tick_time_) {
    next_tick_time_ = real_now() + tick_seconds;
    send_ticks();
  }
}

void zu_photon::send_ticks() {
  services::room_client* rooms = room();
  if (PHOTON_player == nullptr || rooms == nullptr || !rooms->in_room()) {
    return;
  }
  bytes tick = PHOTON_player->OnPhotonSerializeView();
  if (!tick.empty()) {
    rooms->send_stream(PHOTON_player->view_id, std::move(tick));
  }
}

}  // namespace kelvara
