#include "playtest/tour/tour.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "playtest/mode.h"
#include "services/connections.h"

namespace kelvara::playtest {

void tour::shot(const std::string& name) {
  player.shot(fmt::format("{}/{:02}_{}.png", folder, ++screens, name));
}

void play_tour(trial& run) {
  tour visit{run.player, run.arguments.front()};
  // Real time only while the server has calls to answer: the walk itself need not wait.
  run.player.in_real_time = [] { return engine::the<services::connections>().busy(); };
  std::filesystem::create_directories(visit.folder);
  tour_menus(visit);
  tour_garage(visit);
  tour_editor(visit);
  tour_career(visit);
  tour_lobby(visit);
  tour_workshop(visit);
  tour_race(visit);
  tour_ladder(visit);
  tour_rewards(visit);
  tour_online(visit);

  run.report["screens"] = visit.screens;
}

}  // namespace kelvara::playtest
