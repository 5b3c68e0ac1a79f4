#include "playtest/tour/tour.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "playtest/mode.h"
#include "services/connections.h"

namespace kelvara::playtest {

void tour::shot(const std::string& name) {
  const std::string file = fmt::format("{:02}_{}", ++screens, name);
  player.shot(fmt::format("{}/{}.png", folder, file));
  for (const seen_control& seen : pressable_controls()) {
    if (seen.outside && seen.scroller == nullptr) {
      faults.push_back(fmt::format("{}: {} lies outside the window", file, seen.description()));
    }
  }
  for (const std::string& pair : overlapping_texts()) {
    faults.push_back(fmt::format("{}: texts over one another: {}", file, pair));
  }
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
  if (!visit.faults.empty()) {
    run.report["faults"] = visit.faults;
    throw std::runtime_error(fmt::format("{} screens are laid out wrong at {}x{}.",
                                         visit.faults.size(),
                                         engine::world::current().device.screen_size.x,
                                         engine::world::current().device.screen_size.y));
  }
}

}  // namespace kelvara::playtest
