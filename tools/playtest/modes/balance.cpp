// Runs the first boat of each drag class down the strip, as sold and fully built, and checks its
// time against the computer's slowest and fastest tiers, and that a rival's game would take the
// run as one that its boat can make.

#include "boat_model/boat_profile.h"
#include "framework/game_manager.h"
#include "online/match/run_checks.h"
#include "playtest/driver/driver.h"
#include "playtest/mode.h"
#include "racing/race/race_manager.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/data_manager.h"
#include "simulation/boat/boat.h"

namespace kelvara::playtest {
namespace {

// Shares of a tier's time.
constexpr float quickest_stock = 0.75f;
constexpr float slowest_full = 1.1f;
constexpr float headline_mph = 300;
/// An honest run keeps well inside what a rival's game allows its boat.
constexpr float honest_share = 0.9f;

const boat_grouping& first_model_of(boat_classification wanted) {
  for (const boat_grouping& model : DataManager::instance->dealership_list) {
    if (model.profiles.front()->classification == wanted) {
      return model;
    }
  }
  throw std::runtime_error{"A drag class has no boat for sale"};
}

time_block practise(player& player, const boat_profile& build) {
  RaceManager& race = *RaceManager::instance;
  GameManager::instance->current_boat->load_profile(build.clone());
  race.toggle_practice();

  driver pilot{player};
  pilot.use_nitrous = true;
  pilot.take_the_helm();
  // A blown engine is bad luck, and says nothing about the boat's pace.
  race.boat_player->timekeep_drag->explode_engine = false;
  const time_block run = pilot.race();
  player.until([] { return GameManager::instance->game_state == game_state::race_prep; },
               "results");
  return run;
}

bool is_balanced(const time_block& run, std::size_t drag_class, bool stock) {
  const computer_tiers& tiers = RaceManager::instance->computer_tiers;
  const float tier = tiers.at(stock ? "free" : "devil").quarter_time.at(drag_class);
  const float share = run.time_1320 / tier;
  return !run.disqualified &&
         (stock ? share >= quickest_stock && share <= 1 : share <= slowest_full);
}

}  // namespace

void play_balance(trial& run) {
  run.player.reach("play");
  std::string faults;
  float top_speed = 0;
  for (std::size_t drag_class = 0; drag_class < drag_class_count; ++drag_class) {
    const auto classification = static_cast<boat_classification>(drag_class);
    const std::string_view name = traits_of(classification).abbreviation;
    const auto& builds = first_model_of(classification).profiles;
    for (const bool stock : {true, false}) {
      const char* build = stock ? "stock" : "full";
      const time_block result = practise(run.player, stock ? *builds.front() : *builds.back());
      run.report["runs"].push_back({{"class", name},
                                    {"build", build},
                                    {"elapsed_s", result.time_1320},
                                    {"speed_mph", result.speed_1320},
                                    {"reaction_s", result.time_0}});
      top_speed = std::max(top_speed, result.speed_1320);
      if (!is_balanced(result, drag_class, stock)) {
        faults += fmt::format(" The {} {} is off its pace.", build, name);
      }
      // What a rival's game allows this boat, and how much of it the run used.
      const boat_profile& raced = stock ? *builds.front() : *builds.back();
      const float allowed =
          std::min(run_checks::fastest_boat_mph,
                   run_checks::top_speed_margin * run_checks::top_speed_of(raced));
      run.report["runs"].back()["allowed_mph"] = allowed;
      if (const auto why = run_checks::impossible(result, race_length::drag_quarter, allowed)) {
        faults += fmt::format(" A rival would refuse the {} {}'s run: {}.", build, name, *why);
      } else if (result.speed_1320 > honest_share * allowed) {
        faults += fmt::format(" The {} {} comes too close to what a rival allows.", build, name);
      }
    }
  }
  if (top_speed <= headline_mph) {
    faults += fmt::format(" No boat passes {} mph.", headline_mph);
  }
  if (!faults.empty()) {
    throw std::runtime_error{"The boats are out of balance." + faults};
  }
}

}  // namespace kelvara::playtest
