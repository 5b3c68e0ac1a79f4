/*
 * Builds the race scene under one RaceManager, then joins it by listeners to the cockpit, the menu
 * and the network match. Data goes both ways: the cockpit asks for a fresh snapshot of the race
 * when it needs one, while events from the cockpit, the menu and the match call back into the
 * race. The boats come first, because the floodlights, the strip and the cameras reach through the
 * race's boat pointers. The strip must stand before the cameras and the results are bound, since
 * both dereference the race's track at once. The listeners hold references to the race and the
 * HUD, so these must live as long as the events can be raised.
 */
#include "scenes/race/race.h"

#include "boat_model/boat_profile.h"
#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/physics/ship_controller.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/light.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/label.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/overlay.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "online/backend/zu_playfab.h"
#include "online/match/photon_messenger.h"
#include "online/match/zu_photon.h"
#include "online/statistics/statistic_config.h"
#include "online/zu_mobile.h"
#include "racing/race/race_manager.h"
#include "racing/strip/level.h"
#include "racing/strip/light_tree.h"
#include "racing/strip/race_track.h"
#include "racing/strip/static_level_loader.h"
#include "racing/timing/timekeep_drag.h"
#include "scenes/boats/boats.h"
#include "scenes/stage.h"
#include "simulation/boat/boat.h"
#include "simulation/cockpit/controls_boat.h"
#include "simulation/cockpit/level_intro.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {
namespace {

// The boat is switched off as soon as it is made, so the parts added below join an inactive
// object. The timekeeper needs its pointer back to the boat, and the strip's sensors reach it
// through the boat they catch.
boat& add_race_boat(scene_object& parent, std::string name, splash_emitter& wake) {
  boat& made = make_boat(parent.add_child(std::move(name)));
  made.object().set_active(false);
  made.engine_controller->splash_emitter = &wake;
  made.timekeep_drag = &made.object().add<timekeep_drag>();
  made.timekeep_drag->boat = &made;
  return made;
}

// The wakes are made before the boats because each boat is handed a pointer to its own emitter.
// Only the player's controller is listened to for flooding, so a flooded rival does not call
// wipeout from here.
void add_boats(RaceManager& race) {
  scene_object& parent = race.object();
  race.splash_player = &add_wake(parent, "splash_player");
  race.splash_rival = &add_wake(parent, "splash_rival");
  race.avatar_player = &add_rider(parent, "avatar_player");
  race.avatar_rival = &add_rider(parent, "avatar_rival");
  race.boat_player = &add_race_boat(parent, "boat_player", *race.splash_player);
  race.boat_rival = &add_race_boat(parent, "boat_rival", *race.splash_rival);
  race.boat_rival->is_player = false;
  race.boat_player->controller->on_flooded.listen([&race] { race.wipeout(); });
}

// Each lamp is a child of its boat and so travels with it, six units up and three back along the
// boat's own z axis.
void add_floodlights(RaceManager& race) {
  for (const boat* lit : {race.boat_player, race.boat_rival}) {
    scene_object& mount = lit->object().add_child("floodlight", {0, 6, -3});
    auto& lamp = mount.add<engine::light>(engine::light_type::point);
    lamp.color = color::hex(0xFFF1DC);
    lamp.intensity = 1.5f;
    lamp.range = 20;
  }
}

/// Every lake that ships is read as the game starts; each stays hidden until it is raced on.
void add_levels(RaceManager& race) {
  auto& loader = race.object().add_child("levels").add<zu_static_level_loader>();
  for (const std::string& name : engine::assets::list(loader.STATIC_LEVEL_FOLDER_NAME, ".json")) {
    loader.levels.push_back({.file_name = name + ".json"});
  }
  // The listener is added after the list of levels is filled, and it does its work once for each
  // level reported as loaded.
  loader.EVENT_level_loaded.listen(
      [&race](scene_object& root, const engine::loaded_level& scenery, const std::string& file) {
        root.set_active(false);
        // The key is the file name up to its last dot, so "north_bay.json" is stored as
        // "north_bay". A name with no dot is kept whole, because substr then takes everything.
        race.level_dictionary[file.substr(0, file.rfind('.'))] = &root.add<level>(scenery);
      });
}

// The speaker starts inactive. The track is chosen later, when the level intro opens and calls
// load_music.
void add_music(RaceManager& race) {
  scene_object& speaker = race.object().add_child("race_music");
  speaker.set_active(false);
  race.audio_music = &speaker.add<engine::audio_source>();
  race.audio_music->group = "music";
  race.audio_music->loop = true;
}

// Takes a snapshot by value, so it goes stale as the race moves on. The current event, the rival
// racer and both the rival's profile and timekeeper are dereferenced unchecked and must be set
// before the first call. A networked rival gets an empty portrait name.
cockpit_race describe_race(const RaceManager& race) {
  return {.boat_player = race.boat_player,
          .mode = race.race_mode,
          .event = race.current_event->type,
          .index_time = race.index_current,
          .rival = {.racer_name = race.name_of(*race.racer_rival),
                    .boat_name = race.boat_rival->profile->get_string(),
                    .dial_in_time = race.boat_rival->timekeep_drag->time_block.dial_in_time,
                    .portrait = race.networked ? "" : "portrait_rival"},
          .networked = race.networked,
          .race_ended = race.race_ended};
}

void bind_cockpit(ui_hud& hud, RaceManager& race) {
  controls_boat& cockpit = *hud.controls_boat;
  // The cockpit is given a function rather than a snapshot, so each call reads the race as it is
  // then.
  cockpit.current_race = [&race] { return describe_race(race); };
  cockpit.EVENT_quit.listen([&hud] { hud.EVENT_toggle_race_quit.raise(); });
  cockpit.EVENT_chop.listen([&race] { race.boat_player->timekeep_drag->chop(); });
  // The shot at the rope outranks the player's cameras: a camera chosen there ends it.
  cockpit.EVENT_camera_chosen.listen([&race] { race.race_track->hide_prep_cameras(); });
  // Both lanes are reset whichever one the player is in. The track is looked up when the event is
  // raised, not when the listener is added.
  cockpit.EVENT_reset_lights.listen([&race] {
    race.race_track->lane(direction::east).hud_lights->Reset();
    race.race_track->lane(direction::west).hud_lights->Reset();
  });

  level_intro& intro = *hud.level_intro;
  // The texts are read at each opening, so the intro follows the location and event chosen by
  // then. Both must be set before the intro opens.
  intro.EVENT_opened.listen([&race, &intro] {
    intro.title->set_text(race.current_location->title);
    intro.subtitle->set_text(race.current_location->subtitle);
    intro.event_class->set_text(race.event_class());
    intro.event_status->set_text(std::string{race.event_status()});
    intro.event_icon->set_sprite(race.current_event->badge());
    race.load_music();
  });
}

void bind_results(zu_menu& menu, RaceManager& race) {
  race.EVENT_result_paid.listen([&race] { race.load_victory(); });
  race.EVENT_results_left.listen([&race] { race.fade_music(); });
  // The race is marked as ended before anything is stopped, so a snapshot taken during the calls
  // that follow already says so.
  race.EVENT_event_left.listen([&race] {
    race.race_ended = true;
    ui_hud::instance->level_intro->force_off();
    race.force_stop_race();
    race.fade_music();
  });

  // Unlike the cockpit's listeners, this reads the track straight away.
  engine::particle_system& dollars = *race.race_track->ps_dollars;
  // A rate of zero stops new notes but leaves the object on, so those already falling can finish.
  // The object is switched off only when the overlay clamps shut, and a later positive rate
  // switches it on again.
  race.EVENT_money_rain.listen([&dollars](float rate) {
    dollars.emission.rate_over_time = rate;
    if (rate > 0) {
      dollars.object().set_active(true);
    }
  });
  menu.overlay->EVENT_clamp_shut.listen([&dollars] { dollars.object().set_active(false); });
}

// The photon service is dereferenced here and must exist. The playfab service may be null: its
// pointer is copied once, and the listener below treats null as offline.
void bind_match(stage& stage, RaceManager& race) {
  zu_photon& photon = *stage.root.mobile->photon;
  race.match = &photon;
  // A press reaches the other player with the next tick, once.
  stage.hud.controls_boat->EVENT_horn.listen([&photon, &race] {
    // The flag is set rather than flipped, so two presses before it is cleared count as one.
    if (race.networked && photon.PHOTON_player != nullptr) {
      photon.PHOTON_player->data.horn_toggle = true;
    }
  });
  // A clean two-player run enters the table of fastest times; the race does not wait for it.
  zu_playfab* playfab = stage.root.mobile->playfab;
  photon.EVENT_fastest_time.listen([playfab](float seconds) {
    if (playfab == nullptr || !playfab->playfab_is_logged_in()) {
      // Offline, or not yet signed in: there is no table to post to.
      log::warning("The fastest time of {} s is not posted: not signed in.", seconds);
      return;
    }
    log::message("PLAYFAB UPDATED!!!");
    playfab->update_single_statistic(
        kvr_playfab_statistic_config::pack_stat(KVR_STATISTIC::TEST_PLAYER_DRAG_TIME, seconds),
        [seconds](auto, const std::optional<zu_playfab_error>& error) {
          // An empty error means success. Otherwise the service's own report is preferred, and the
          // plain message is used when there is none.
          if (!error) {
            log::message("Playfab stat update succeeded: {}", seconds);
          } else if (error->playfab_error) {
            log::error("Playfab Statistic Update Error: {}", error->playfab_error->report());
          } else {
            log::error("Playfab Statistic Update Error: {}", error->error_message);
          }
        });
  });
}

}  // namespace

void build_race(stage& stage) {
  auto& race = stage.world.add_child("race").add<RaceManager>();
  add_boats(race);
  add_floodlights(race);
  add_levels(race);
  add_music(race);
  // The track is stored only once build_strip returns, so code inside that call must use its own
  // reference and not the race's pointer.
  race.race_track = &build_strip(stage, race);
  build_race_cameras(stage, race);
  bind_cockpit(stage.hud, race);
  bind_results(stage.menu, race);
  bind_match(stage, race);
}

}  // namespace kelvara
