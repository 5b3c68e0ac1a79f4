#pragma once

#include <string>

#include "framework/game_state.h"
#include "framework/menu_state.h"
#include "framework/singleton.h"

namespace kelvara {

class boat;
class garage;
class prep;
class world_map;

/// Decides which part of the 3D scene is live, and sets its camera, light, sound and panels.
class GameManager : public singleton<GameManager> {
 public:
  /// Starts the game proper: parks the boats, loads the store and the career, opens the home menu.
  void load_metadata();

  /// `game_state` has its new value when this returns; the rest may take until the frame ends.
  void switch_state(kelvara::game_state state);
  void switch_state(std::string_view name) { switch_state(game_state_named(name)); }

  /// Switch behind the quick black curtain, or the slow clamp that frames a race.
  void fade_to(kelvara::game_state state);
  void clamp_to(kelvara::game_state state);
  /// Enters `transition_state`; the curtains call it while the screen is covered.
  void transition();

  /// Picks the garage, shop and world pieces of a jukebox album.
  void load_music(std::string_view album);

  scene_object* water_plane = nullptr;
  scene_object* rig_camera_intro = nullptr;
  scene_object* rig_camera_prep = nullptr;
  kelvara::world_map* world_map = nullptr;
  kelvara::garage* garage = nullptr;
  kelvara::garage* showroom = nullptr;
  kelvara::prep* prep = nullptr;

  /// Sound names; empty where the album lacks the piece.
  std::string clip_garage;
  std::string clip_shop;
  std::string clip_world;

  /// The boat that the player is working on.
  boat* current_boat = nullptr;

  kelvara::game_state game_state = game_state::menu;
  kelvara::game_state prev_game_state = game_state::menu;
  kelvara::game_state transition_state = game_state::menu;
  /// The panels that the prep state opens with.
  menu_state menu_state_buffer = menu_state::none;
  bool multiplayer_mode = false;

 private:
  void park_boats();
  void hide_scenes();
  routine enter_garage(bool as_showroom);
  void enter_race();
  routine enter_race_start();
  void send_opening_message();
  void enter_race_prep();
  void enter_world_map();
  void enter_world_map_zoom();
  routine enter_prep();
};

}  // namespace kelvara
