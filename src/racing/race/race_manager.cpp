// Setting the scene: the lake, the boats, the weather and the cameras.

#include "racing/race/race_manager.h"

#include "boat_model/boat_profile.h"
#include "boat_model/machine/cabin.h"
#include "engine/core/assets.h"
#include "engine/physics/ship_controller.h"
#include "engine/render/rig/follow_camera.h"
#include "engine/render/sky/sky.h"
#include "engine/render/water/water_surface.h"
#include "engine/ui/widgets/label.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/overlay.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/custom/flag.h"
#include "garage/custom/zu_custom.h"
#include "racing/strip/level.h"
#include "racing/strip/race_track.h"
#include "racing/timing/timekeep_drag.h"
#include "racing/timing/wind.h"
#include "saves/data_manager.h"
#include "simulation/boat/avatar.h"
#include "simulation/boat/boat.h"
#include "simulation/boat/splash_emitter.h"
#include "simulation/cockpit/controls_boat.h"
#include "simulation/cockpit/level_intro.h"
#include "simulation/cockpit/table_weather.h"
#include "simulation/engine/engine_controller.h"
#include "simulation/weather/zu_weather.h"

namespace kelvara {
namespace {

constexpr float critical_health = 0.33f;
// Hours with decimals, so 6.5 is half past six. The boats' floodlights burn before the first and
// after the second; the two bounds themselves count as day.
constexpr float daybreak_hour = 6.5f;
constexpr float nightfall_hour = 18.5f;
// With no rival, the rival camera's mount moves out by this share of its reach abeam, up and
// astern by these metres, to see the player's boat whole from beside its middle.
constexpr float lone_stand_off = 0.3f;
/// Metres: the rival camera frames this much of the rival's lane, its boat and its spray.
constexpr float rival_framed_length = 9;
constexpr float lone_rise = 0.5f;
constexpr float lone_step_astern = 3.5f;

}  // namespace

void RaceManager::load_metadata() {
  const engine::data_node data = engine::assets::load_json("data/race.json");
  prep_timeout_time = data["prep_timeout_time"].as<float>();
  maximum_race_time = data["maximum_race_time"].as<float>();
  computer_tiers = read_computer_tiers(data["computer_tiers"]);
  // Checked at load so that current_computer_tier, which uses `at`, finds a tier for each of these
  // sponsors instead of throwing when a race needs it.
  for (const sponsor_payout& sponsor : sponsor_payouts) {
    data["computer_tiers"].require(computer_tiers.contains(sponsor.sponsor_name),
                                   "must hold every sponsor");
  }
}

const computer_tier& RaceManager::current_computer_tier() const {
  return computer_tiers.at(current_sponsor.sponsor_name);
}

// Puts the current location's level and strip in place. False means that the strip is not ready:
// with an unknown level the one shown before stays up, while a spawnpoint that fails to load comes
// after shown_level_ has changed.
bool RaceManager::lay_strip() {
  const auto found = level_dictionary.find(current_location->level_id);
  if (found == level_dictionary.end()) {
    log::error("There is no level '{}'.", current_location->level_id);
    return false;
  }
  if (shown_level_ != nullptr && shown_level_ != found->second) {
    shown_level_->object().set_active(false);
  }
  shown_level_ = found->second;
  if (!shown_level_->load_spawnpoint(current_location->spawnpoint_index, *race_track)) {
    return false;
  }
  race_track->object().set_active(true);
  race_track->set_length(race_length);
  race_track->Reset();
  return true;
}

// race_started decides what stands behind the panels. With no round loaded the strip is laid
// afresh; otherwise the lake stays as the round left it and the results camera comes on.
void RaceManager::show_venue() {
  if (!race_started) {
    zu::core->weather->set_weather("outdoors");
    lay_strip();
  }
  vcam_results->object().set_active(race_started);
  GameManager::instance->rig_camera_prep->set_active(true);
}

// Sets up a round, from nothing or over the last one. If the strip cannot be laid, it returns with
// the round's flags as they were. The current event and location must be chosen beforehand.
void RaceManager::load_location() {
  // Also cancels a pending end routine, which would otherwise move the event on while the new
  // round is being set up.
  force_stop_race();
  if (!lay_strip()) {
    return;
  }
  race_track->blink();
  network_race_ended = false;
  race_started = true;
  race_ended = false;

  // The timekeepers read the wind, so the weather comes before the boats.
  load_weather();
  hosts_match = networked && match->hosts_room();
  const direction lane = networked ? match->own_lane() : player_lane;
  // The player's boat goes first, as a computer rival is matched to its licence classification.
  load_player_boat(lane);
  load_rival_boat(opposite(lane));
  calculate_countdowns();

  ui_hud::instance->controls_boat->timer->set_text("0.00");
  zu::core->camera->track(&boat_player->object());
  // Offline, the time allowed to reach the rope starts at once. In a two-player race the match
  // starts it, after hearing that this game has loaded.
  if (networked) {
    tell_match(match_flag::location_loaded);
  } else {
    start_prep_timer();
  }
}

void RaceManager::load_player_boat(direction lane) {
  boat_player->object().set_active(true);
  // Kept apart from tutorial_level, which check_race_end clears at the finish, so the loan is
  // still known afterwards.
  raced_on_loan = tutorial_level;
  boat_player->load_profile(tutorial_level ? DataManager::instance->tutorial_boat->clone()
                                           : GameManager::instance->current_boat->profile);
  launch_boat(*boat_player, *splash_player, *avatar_player, lane);
  boat_player->engine_controller->start_engine();
  boat_player->timekeep_drag->load_metadata(networked ? drag_player_type::player_networked
                                                      : drag_player_type::player);
  if (networked) {
    boat_player->NETWORK_hook();
  }
}

// Without a rival the boat is only switched off, because the ending code reads its timekeeper
// regardless; hence the Reset in that branch.
void RaceManager::load_rival_boat(direction lane) {
  boat_rival->object().set_active(has_rival());
  if (!has_rival()) {
    splash_rival->turn_off();
    boat_rival->timekeep_drag->Reset();
    return;
  }
  if (networked) {
    boat_rival->load_profile();
  } else {
    racer_rival->load_boat_profile(
        boat_player->profile->license_group.current_license().classification);
    boat_rival->load_profile(racer_rival->boat_profile);
  }
  launch_boat(*boat_rival, *splash_rival, *avatar_rival, lane);
  boat_rival->timekeep_drag->load_metadata(networked ? drag_player_type::opponent_networked
                                                     : drag_player_type::computer);
  // A computer's boat keeps the stopped engine that launch_boat left it with, until load_race
  // calls ai_start.
  if (networked) {
    boat_rival->engine_controller->start_engine();
    boat_rival->NETWORK_hook();
  }
}

// The same two boat objects serve round after round, so the engine, input, drag and position lock
// are cleared before the boat is placed. This stops the engine, so a caller that wants it running
// must start it afterwards.
void RaceManager::launch_boat(boat& launched, splash_emitter& wake, avatar& rider, direction lane) {
  wake.load_boat(launched);
  wake.turn_off();
  launched.engine_controller->stop_engine();
  launched.direction = lane;
  launched.controller->input = {};
  launched.rb->drag = 0;
  launched.unlock_position();
  // Attached to the spawnpoint to take its place in the lane, then handed to the track, so that it
  // ends as the track's child and not the spawnpoint's.
  launched.object().attach_to(*race_track->lane(lane).spawnpoint);
  launched.object().set_parent(race_track->object());
  rider.load(launched);
  launched.load_flag();
}

// A two-player race takes the room's weather; offline, whatever is already current stays. One
// headwind speed then drives both the waves and the track's wind, so the two agree.
void RaceManager::load_weather() {
  zu_weather& weather = *zu::core->weather;
  if (networked) {
    weather.load_weather(DataManager::instance->network_room_settings_profile.tod_weather_settings);
  }
  const tod_weather_settings& today = weather.current_weather.weather_settings;
  GameManager::instance->water_plane->get<engine::water_surface>()->material().set_float(
      "_WaveSpeed", wind::wave_speed(today.headwind_speed));
  race_track->set_wind(today.headwind_speed, today.headwind_direction);
  const bool dark = weather.sky->hour < daybreak_hour || weather.sky->hour > nightfall_hour;
  for (const boat* lit : {boat_player, boat_rival}) {
    lit->object().at("floodlight").set_active(dark);
  }
  ui_hud::instance->controls_boat->table_weather->load_metadata();
  ui_hud::instance->level_intro->table_weather->load_metadata();
}

// Frees the boats that load_location placed. It must come second, as load_cameras picks its mounts
// by the lane that launch_boat gave the player's boat.
void RaceManager::load_race() {
  load_cameras();
  ui_hud::instance->controls_boat->load_boat_controls();

  boat_player->anchor_unlock();
  splash_player->turn_on();
  if (!has_rival()) {
    return;
  }
  boat_rival->anchor_unlock();
  splash_rival->turn_on();
  if (networked) {
    boat_rival->engine_controller->ai_mode = true;
  } else {
    boat_rival->timekeep_drag->ai_start();
  }
}

void RaceManager::load_cameras() {
  zu_camera& camera = *zu::core->camera;
  splash_emitter& wake = *splash_player;
  const bool east = boat_player->direction == direction::east;

  if (boat_player->cabin != nullptr) {
    camera.load_vcam_utility(*boat_player->cabin->vcam_first, true);
  }
  scene_object& rival_mount = east ? *wake.cam_rival_east : *wake.cam_rival_west;
  camera.vcam_rival->object().attach_to(rival_mount);
  if (has_rival()) {
    camera.vcam_rival->look_at = &splash_rival->object();
    // Across the lanes and often well ahead or behind, the rival would be a speck in a wide lens.
    camera.vcam_rival->subject_length = rival_framed_length;
  } else {
    // The camera outlives the round, so the framing length from an earlier race with a rival must
    // be taken back to zero.
    camera.vcam_rival->subject_length = 0;
    // Alone on the course, the rival camera stands off abeam and frames the player's whole boat.
    camera.vcam_rival->look_at = &boat_player->object();
    // The mount's own x gives the side as well as the reach: 10 puts the camera at 3, and -10 puts
    // it at -3.
    const vec3 abeam{rival_mount.local_position().x * lone_stand_off, lone_rise, lone_step_astern};
    camera.vcam_rival->object().set_local_position(abeam);
  }
  camera.vcam_dynamic->object().attach_to(east ? *wake.cam_dynamic_east : *wake.cam_dynamic_west);
  camera.vcam_dynamic->follow = camera.vcam_dynamic->look_at = &wake.object();
  camera.vcam_nose->follow = camera.vcam_nose->look_at = &wake.object();
  camera.update_camera_mode();
}

void RaceManager::unload_location() {
  force_stop_race();
  if (shown_level_ != nullptr) {
    shown_level_->object().set_active(false);
  }
  for (boat* hauled_out : {boat_player, boat_rival}) {
    hauled_out->object().set_active(false);
  }
  splash_player->turn_off();
  splash_rival->turn_off();
  // Tested before race_started is cleared below, so the flags are put away only if a round had
  // been loaded.
  if (race_started) {
    zu::core->custom->flag_A->object().set_active(false);
    zu::core->custom->flag_B->object().set_active(false);
  }
  GameManager::instance->rig_camera_intro->set_active(false);
  GameManager::instance->rig_camera_prep->set_active(false);
  race_started = false;
}

void RaceManager::display_warnings() const {
  const boat_profile& profile = *boat_player->profile;
  const engine_profile& setup = profile.engine_profile();
  const auto warn = [](const std::string& text) {
    zu::core->menu->overlay->message("[WARNING]: " + text, overlay_message_type::error);
  };
  // Health is a share of one, shown as a percentage that is cut and not rounded: 0.329 warns with
  // 32%, while 0.33 itself gives no warning.
  for (const auto& [part, health] :
       {std::pair{"ENGINE", setup.health}, std::pair{"HULL", profile.health_hull},
        std::pair{"PROPULSION", profile.health_propulsion}}) {
    if (health < critical_health) {
      warn(
          fmt::format("{} @ {}% HEALTH. REPAIR IMMEDIATELY", part, static_cast<int>(health * 100)));
    }
  }
  if (setup.nos_shot_total > 0 && setup.nos_shot_count == 0) {
    warn("NOS TANK IS EMPTY. REFUEL IMMEDIATELY");
  }
}

}  // namespace kelvara
