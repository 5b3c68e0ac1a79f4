/*
 * Carries a player's boat, settings, run and live driving between the two games. The local
 * player's messenger publishes properties and writes stream ticks, while the rival's checks what
 * arrives and applies it to the rival boat. Properties pass through sync_properties, which also
 * raises the room's flags that step the race; quickly changing values travel in ticks made of
 * tagged sections. OnPhotonInstantiate has to come first, as it binds the boat and sets the
 * ownership that the other methods test.
 */
#include "online/match/photon_messenger.h"

#include "boat_model/boat_profile.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/messages/overlay.h"
#include "framework/zu.h"
#include "online/match/match_checks.h"
#include "online/match/match_lobby.h"
#include "online/match/photon_keys.h"
#include "online/match/photon_transform_view.h"
#include "online/match/stream_sections.h"
#include "online/match/zu_photon.h"
#include "online/zu_mobile.h"
#include "racing/race/race_manager.h"
#include "racing/strip/race_track.h"
#include "racing/strip/strip_layout.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {
namespace {

using key = PHOTON_game_player;
using services::properties;

zu_photon& photon() {
  return *zu::core->mobile->photon;
}

// Returns a pointer into the table, or null if the name is absent. It holds only as long as that
// table and its entry do.
const services::property_value* find(const properties& table, const char* name) {
  const auto found = table.find(name);
  return found != table.end() ? &found->second : nullptr;
}

/// A flag that is present and true. A value of any other kind counts as absent.
bool raised(const properties& table, const char* name) {
  const services::property_value* value = find(table, name);
  return value != nullptr && match_checks::flag_of(*value).value_or(false);
}

}  // namespace

void photon_messenger::OnPhotonInstantiate(const services::networked_object& spawned, bool mine) {
  view_id = spawned.view_id;
  owner_actor = spawned.owner_actor;
  is_mine = mine;
  read_stream = true;
  data = PHOTON_DATA_game_player{};
  watch.reset();
  VIEW_transform->is_mine = mine;
  RaceManager& race = *RaceManager::instance;
  zu_photon& match = photon();

  if (mine) {
    // The boat is bound first, because the settings below read its direction.
    load_boat(*race.boat_player);
    boat->networked = false;
    match.PHOTON_player = this;

    zu_save& save = *zu::core->save;
    network_player_settings_profile& settings = data.player_settings_profile;
    settings.username = save.username;
    settings.boat_direction = boat->direction;
    // The old value is published before the save is marked. In a player's first match the rival
    // reads false and may pay the invite reward; from the next match on it reads true.
    settings.promo_redeemed = save.promo_redeemed;
    if (!save.promo_redeemed) {
      save.promo_redeemed = true;
      save.save_core_data();
    }
    match.PHOTON_DATA_player.player_settings_profile = settings;
    services::room_client* room = match.room();
    if (room != nullptr) {
      // The flags go out as false together with the data, so a true left over from an earlier
      // match cannot step this one.
      room->set_local_player_properties({
          {key::DATA_boat,
           DataManager::BYTES_boat_save(*GameManager::instance->current_boat->profile)},
          {key::DATA_settings, BYTES_player_settings_save(settings)},
          {key::SYNC_level_loaded, false},
          {key::SYNC_race_start, false},
          {key::SYNC_countdown_ready, false},
          {key::SYNC_race_over, false},
          {key::FLAG_disqualified, false},
      });
    }
  } else {
    load_boat(*race.boat_rival);
    boat->networked = true;
    match.PHOTON_rival = this;
    if (services::room_client* room = match.room(); room != nullptr) {
      // The rival may have published before this messenger existed, and no update would repeat
      // that. What the room already holds is therefore taken now, after load_boat, since
      // sync_properties writes to the boat.
      for (const services::room_player& player : room->players()) {
        if (player.actor_number == owner_actor) {
          sync_properties(false, player.custom_properties);
        }
      }
    }
  }
  match.on_messenger_spawned(*this);
}

void photon_messenger::OnPlayerPropertiesUpdate(const services::room_player& player,
                                                const services::properties& changed) {
  // Only the owner's changes concern this messenger.
  if (player.actor_number == owner_actor) {
    sync_properties(player.is_local, changed);
  }
}

// The table may hold just the properties that changed, so each is looked up and skipped when
// absent. Data that cannot be read abandons the match and returns at once, leaving the rest of the
// table unprocessed.
void photon_messenger::sync_properties(bool is_local, const services::properties& properties) {
  RaceManager& race = *RaceManager::instance;
  if (is_local || is_mine || boat == race.boat_player) {
    return;
  }
  zu_photon& match = photon();

  if (const auto* value = find(properties, key::DATA_boat)) {
    const auto record = match_checks::bytes_of(*value, match_checks::most_boat_bytes);
    std::shared_ptr<boat_profile> profile =
        record ? DataManager::instance->BYTES_boat_load(*record) : nullptr;
    // A value that bytes_of rejects and a record that does not load both end as null, so one test
    // covers them. The boat keeps its earlier profile in either case.
    if (profile == nullptr) {
      match.abandon_match("Your opponent's boat could not be read. The match has been ended.");
      return;
    }
    data.boat_profile = profile;
    boat->profile = profile;
    boat_arrived_ = true;
  }
  if (const auto* value = find(properties, key::DATA_settings)) {
    const auto record = match_checks::bytes_of(*value, match_checks::most_record_bytes);
    const auto settings = record ? match_checks::settings_from(*record) : std::nullopt;
    if (!settings) {
      match.abandon_match("Your opponent's settings could not be read. The match has been ended.");
      return;
    }
    data.player_settings_profile = *settings;
    match.PHOTON_DATA_rival.player_settings_profile = *settings;
    settings_arrived_ = true;
    // A player is new to the game only once, however often their settings change.
    if (!settings->promo_redeemed && !promo_paid_) {
      promo_paid_ = true;
      if (match.lobby != nullptr) {
        match.lobby->redeem_promo();
      }
    }
  }
  // Boat and settings may come in separate updates and in either order. If the boat comes first,
  // nothing happens until the settings follow; updates that carry neither do not call
  // on_rival_data again.
  if (find(properties, key::DATA_boat) != nullptr || find(properties, key::DATA_settings)) {
    if (has_rival_data()) {
      match.on_rival_data();
    }
  }
  // The rival's flag alone is not enough: the room's flag goes up only if check_all_player_prop
  // agrees. The race start, countdown and race over flags follow the same pattern.
  if (raised(properties, key::SYNC_level_loaded) &&
      match.check_all_player_prop(key::SYNC_level_loaded)) {
    match.set_room_prop(PHOTON_game_room::SYNC_level_loaded, true);
  }
  if (raised(properties, key::SYNC_race_start) &&
      match.check_all_player_prop(key::SYNC_race_start)) {
    match.set_room_prop(PHOTON_game_room::SYNC_race_start, true);
  }
  if (raised(properties, key::SYNC_countdown_ready) &&
      match.check_all_player_prop(key::SYNC_countdown_ready)) {
    // The time sync comes before the flag, or a game could act on the countdown ahead of it.
    match.sync_serverTime();
    match.set_room_prop(PHOTON_game_room::SYNC_countdown_ready, true);
  }
  // A run or a disqualification means something only in a race that is under way: one that
  // comes earlier (in the lobby, before the boats are on the water) is the peer's mistake.
  const bool racing = match.race_running();
  // The first readable run is final, and later ones are ignored. One that comes before the race is
  // skipped without setting run_arrived_, so a run published during the race still counts.
  if (const auto* value = find(properties, key::DATA_timeblock_drag);
      value && racing && !run_arrived_) {
    const auto record = match_checks::bytes_of(*value, match_checks::most_record_bytes);
    const auto run = record ? match_checks::run_from(*record) : std::nullopt;
    if (!run) {
      match.abandon_match("Your opponent's run could not be read. The match has been ended.");
      return;
    }
    // Set before the match is told, so has_published_run() is already true for whatever
    // on_rival_run_published does.
    run_arrived_ = true;
    data.time_block = *run;
    // It stands only once it has been held against the boat that their stream showed.
    match.on_rival_run_published(*run);
    // Asked again because the call above may have ended the race, while `racing` still holds the
    // earlier answer. The remaining flags then no longer matter.
    if (!match.race_running()) {
      return;
    }
  }
  if (raised(properties, key::FLAG_disqualified) && racing && !disqualified_seen_) {
    // Noted first, so a repeated flag cannot show the message or force the win twice.
    disqualified_seen_ = true;
    zu::core->menu->overlay->message("[YOU WIN]: Your opponent has been disqualified.",
                                     overlay_message_type::reward);
    race.force_win();
    boat->NETWORK_unhook(true);
  }
  if (raised(properties, key::SYNC_race_over) && match.check_all_player_prop(key::SYNC_race_over)) {
    match.set_room_prop(PHOTON_game_room::SYNC_race_over, true);
  }
  // Replaces the previous table rather than merging into it, so it holds the last update and not
  // all the rival's properties.
  hashtable = properties;
}

void photon_messenger::set_key(const std::string& name, services::property_value value) {
  if (services::room_client* room = photon().room(); room != nullptr) {
    room->set_local_player_properties({{name, std::move(value)}});
  }
}

// The finished run goes into data first, because both the published bytes and the kept copy are
// taken from there.
void photon_messenger::save_timeblock_drag() {
  data.time_block = boat->timekeep_drag->time_block;
  set_key(key::DATA_timeblock_drag, BYTES_timeblock_save(data.time_block));
  photon().PHOTON_DATA_player = data.copy();
}

// The engine section is left out while no boat is bound, but the pose is always added. The
// receiver finds sections by tag, so it can read the pose either way.
bytes photon_messenger::OnPhotonSerializeView() {
  bytes tick;
  if (boat != nullptr) {
    const engine_controller& motor = *boat->engine_controller;
    stream_sections::append(tick, stream_sections::tag::messenger,
                            match_checks::tick_bytes({.gear = motor.gear,
                                                      .rpm = motor.rpm,
                                                      .throttle = motor.throttle,
                                                      .speed = boat->get_speed(),
                                                      .horn = data.horn_toggle}));
    // Cleared only after a tick has taken the value, so one press is sent once. Without a boat the
    // press stays set for a later tick.
    data.horn_toggle = false;
  }
  bytes pose;
  VIEW_transform->write(pose);
  stream_sections::append(tick, stream_sections::tag::transform, pose);
  return tick;
}

void photon_messenger::OnPhotonSerializeView(const services::stream_tick& tick, float lag_seconds) {
  if (!read_stream || is_mine) {
    return;
  }
  const byte_view payload{tick.payload};
  if (const auto section = stream_sections::find(payload, stream_sections::tag::messenger)) {
    // A section that does not parse changes nothing, so the values of the last good tick stay in
    // force.
    if (const auto values = match_checks::tick_from(*section); values && boat != nullptr) {
      data.gear = values->gear;
      data.rpm = values->rpm;
      data.throttle = values->throttle;
      data.velocity = values->speed;
      TOGGLE_horn = values->horn;
      // The values are recorded in any case, but they drive the engine only while the boat is
      // networked.
      if (boat->networked) {
        engine_controller& motor = *boat->engine_controller;
        motor.gear = values->gear;
        motor.rpm = values->rpm;
        motor.throttle = values->throttle;
        if (TOGGLE_horn) {
          motor.toggle_horn();
        }
      }
    }
  }
  if (const auto section = stream_sections::find(payload, stream_sections::tag::transform)) {
    const bool placed = VIEW_transform->read(*section, lag_seconds);
    const RaceManager* race = RaceManager::instance;
    if (placed && VIEW_transform->m_SynchronizePosition && photon().race_running()) {
      // The position is turned into the track's own space, so z is the distance along the strip
      // wherever the track lies in the world. A z of 100 metres is sampled as about 328 feet,
      // under the tick's sending time, so uneven delivery does not distort the timing.
      const vec3 on_strip =
          race->race_track->object().inverse_transform_point(VIEW_transform->received_position);
      watch.sample(tick.sent_ms, on_strip.z * strip_layout::feet_per_metre);
    }
  }
}

// Links boat and messenger both ways. The messenger holds a plain pointer, so the boat has to
// outlive its use here.
void photon_messenger::load_boat(kelvara::boat& bound) {
  bound.load_metadata();
  boat = &bound;
  bound.photon = this;
}

// Reports the last received values; before the first tick these are zeros and gear N.
boat_stream::report photon_messenger::latest() const {
  return {.velocity = data.velocity, .rpm = data.rpm, .throttle = data.throttle, .gear = data.gear};
}

void photon_messenger::drive(scene_object* target) {
  VIEW_transform->target = target;
  if (target != nullptr) {
    // Takes the new target's present position, or the one stored for the previous target would
    // remain. A null target only detaches the view.
    VIEW_transform->m_StoredPosition = target->local_position();
  }
}

}  // namespace kelvara
