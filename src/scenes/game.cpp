/*
 * Builds the whole game into a world: launch options first, then storage and connections, then the
 * scenes. build_root makes the stage that each later builder receives, so it has to come first
 * among them.
 */
#include "scenes/game.h"

#include "engine/core/save_folder.h"
#include "engine/core/world.h"
#include "scenes/boats/boats.h"
#include "scenes/career/career.h"
#include "scenes/cockpit/cockpit.h"
#include "scenes/garage/garage.h"
#include "scenes/lobby/lobby.h"
#include "scenes/menus/menus.h"
#include "scenes/online/online.h"
#include "scenes/race/race.h"
#include "scenes/rewards/rewards.h"
#include "scenes/root/root.h"
#include "scenes/testbed/testbed.h"
#include "scenes/weather/weather.h"
#include "scenes/workshop/workshop.h"
#include "services/connections.h"

namespace kelvara {

void build_game(engine::world& world, const launch_options& options) {
  world.get<launch>().options = options;
  // Without a save_dir, no save folder is installed here.
  if (!options.save_dir.empty()) {
    world.install<engine::save_folder>(options.save_dir);
  }
  services::make_connections(world.get<services::connections>(), options.server,
                             {.use_tls = options.server_tls, .ca_file = options.server_ca});

  // The stage is local to this call, so handlers that outlive it must hold what it refers to and
  // not the stage itself.
  stage stage = build_root(world.root());
  build_camera(stage);
  build_menus(stage);

  build_weather(stage);

  build_boats(stage);

  build_garage(stage);

  build_cockpit(stage);

  build_workshop(stage);

  build_race(stage);

  build_career(stage);

  build_rewards(stage);

  build_lobby(stage);

  build_online(stage);

  build_testbed(stage);
}

}  // namespace kelvara
