// The bench mode: how long the game takes to start, how fast it draws a race, and whether its
// memory stays flat over many races. Wall clock and real frames throughout.

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>

#include <unistd.h>

#include "boat_model/boat_profile.h"
#include "framework/game_manager.h"
#include "playtest/driver/driver.h"
#include "playtest/mode.h"
#include "racing/race/race_manager.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/data_manager.h"
#include "simulation/boat/boat.h"

namespace kelvara::playtest {
namespace {

using seconds = std::chrono::duration<double>;
using milliseconds = std::chrono::duration<double, std::milli>;

constexpr int races = 50;
/// After the measured race, the others draw one frame in this many: enough to keep every drawn
/// resource alive and growing if it leaks, without taking an hour.
constexpr int soak_draw_interval = 8;
constexpr double p99 = 0.99;
constexpr double bytes_per_mb = 1024.0 * 1024.0;

/// A line of /proc/self/status, such as "VmHWM", in megabytes.
double status_mb(std::string_view key) {
  std::ifstream status{"/proc/self/status"};
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(key) && line[key.size()] == ':') {
      return std::stod(line.substr(key.size() + 1)) * 1024 / bytes_per_mb;
    }
  }
  return 0;
}

/// Since the process began, as the system counts it.
double seconds_since_launch() {
  std::ifstream stat{"/proc/self/stat"};
  std::string text{std::istreambuf_iterator<char>{stat}, {}};
  // The fields after the command's name, which is in brackets and may hold spaces.
  std::istringstream fields{text.substr(text.rfind(')') + 2)};
  std::string field;
  constexpr int start_time_field = 20;  // counting from the state, the third field
  for (int i = 0; i < start_time_field; ++i) {
    fields >> field;
  }
  std::ifstream uptime_file{"/proc/uptime"};
  double uptime = 0;
  uptime_file >> uptime;
  return uptime - std::stod(field) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

/// Frame and update times, and which frames it draws.
struct frame_log {
  std::vector<double> frame_ms;
  std::vector<double> update_ms;
  int draw_interval = 1;
  long frames = 0;
  std::chrono::steady_clock::time_point last_end = std::chrono::steady_clock::now();

  void clear() {
    frame_ms.clear();
    update_ms.clear();
    last_end = std::chrono::steady_clock::now();
  }
};

void practise(player& player, const boat_profile& build) {
  RaceManager& race = *RaceManager::instance;
  GameManager::instance->current_boat->load_profile(build.clone());
  race.toggle_practice();
  driver pilot{player};
  pilot.take_the_helm();
  race.boat_player->timekeep_drag->explode_engine = false;
  pilot.race();
  player.until([] { return GameManager::instance->game_state == game_state::race_prep; },
               "results");
}

double percentile(std::vector<double> values, double share) {
  if (values.empty()) {
    return 0;
  }
  const auto rank = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  std::ranges::nth_element(values, values.begin() + static_cast<std::ptrdiff_t>(rank));
  return values[rank];
}

double mean(const std::vector<double>& values) {
  return values.empty()
             ? 0
             : std::reduce(values.begin(), values.end()) / static_cast<double>(values.size());
}

}  // namespace

void play_bench(trial& run) {
  frame_log log;
  run.player.after_step = [&log, &draw = run.draw](std::chrono::nanoseconds update) {
    if (log.frames++ % log.draw_interval == 0) {
      draw();
    }
    const auto end = std::chrono::steady_clock::now();
    log.frame_ms.push_back(milliseconds{end - log.last_end}.count());
    log.update_ms.push_back(milliseconds{update}.count());
    log.last_end = end;
  };

  run.player.reach("play");
  run.report["start_s"] = seconds_since_launch();

  const boat_profile& stock = *DataManager::instance->dealership_list.front().profiles.front();
  log.clear();
  const auto race_start = std::chrono::steady_clock::now();
  practise(run.player, stock);
  const double race_seconds = seconds{std::chrono::steady_clock::now() - race_start}.count();
  run.report["fps"] = static_cast<double>(log.frame_ms.size()) / race_seconds;
  run.report["frame_p99_ms"] = percentile(log.frame_ms, p99);
  run.report["update_ms"] = mean(log.update_ms);
  run.report["rss_first_mb"] = status_mb("VmRSS");

  log.draw_interval = soak_draw_interval;
  for (int race = 2; race <= races; ++race) {
    log.clear();
    practise(run.player, stock);
  }
  run.report["races"] = races;
  run.report["rss_last_mb"] = status_mb("VmRSS");
  run.report["rss_mb"] = status_mb("VmHWM");
}

}  // namespace kelvara::playtest
