// The frames mode: what the game costs on a still menu, in the garage and in a race. Each phase
// runs in real time at 60 frames a second, as the game does on a screen of that rate, and is
// measured by the processor time that the whole process spends on it: the graphics driver's
// threads count too.

#include <algorithm>
#include <chrono>
#include <cmath>

#include <sys/resource.h>

#include "boat_model/boat_profile.h"
#include "engine/core/text.h"
#include "framework/game_manager.h"
#include "playtest/driver/campaigner.h"
#include "playtest/driver/driver.h"
#include "playtest/mode.h"
#include "racing/race/race_manager.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/data_manager.h"
#include "simulation/boat/boat.h"

namespace kelvara::playtest {
namespace {

using clock = std::chrono::steady_clock;
using seconds = std::chrono::duration<double>;
using milliseconds = std::chrono::duration<double, std::milli>;

/// Panels ease in and the first pictures upload before a phase is measured.
constexpr float settle_seconds = 3;
constexpr double p99 = 0.99;
/// Of simulated time: a phase held up by frames slower than this is stuck.
constexpr float longest_phase_seconds = 3600;

double rounded(double value, double places) {
  const double scale = std::pow(10.0, places);
  return std::round(value * scale) / scale;
}

double processor_seconds() {
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  const auto of = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
  };
  return of(used.ru_utime) + of(used.ru_stime);
}

double percentile(std::vector<double> values, double share) {
  if (values.empty()) {
    return 0;
  }
  const auto rank = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  std::ranges::nth_element(values, values.begin() + static_cast<std::ptrdiff_t>(rank));
  return values[rank];
}

/// Counts the frames of one phase and what they cost.
class phase_meter {
 public:
  explicit phase_meter(trial& run) : run_{run} {
    run.player.after_step = [this](std::chrono::nanoseconds) {
      const bool drawn = run_.draw();
      const auto end = clock::now();
      if (measuring_) {
        frame_ms_.push_back(milliseconds{end - last_end_}.count());
        drawn_ += drawn ? 1 : 0;
      }
      last_end_ = end;
    };
  }
  ~phase_meter() { run_.player.after_step = nullptr; }
  phase_meter(const phase_meter&) = delete;
  phase_meter& operator=(const phase_meter&) = delete;

  void start() {
    frame_ms_.clear();
    drawn_ = 0;
    measuring_ = true;
    start_ = last_end_ = clock::now();
    start_cpu_ = processor_seconds();
  }

  /// The phase's figures, under `name` in the report.
  void stop(const std::string& name) {
    measuring_ = false;
    const double real = seconds{clock::now() - start_}.count();
    const double cpu = processor_seconds() - start_cpu_;
    const auto frames = static_cast<double>(frame_ms_.size());
    run_.report[name] = {
        {"seconds", rounded(real, 2)},
        {"cpu_s", rounded(cpu, 2)},
        {"cores", rounded(cpu / real, 3)},
        {"frames_per_s", rounded(frames / real, 1)},
        {"drawn_per_s", rounded(drawn_ / real, 1)},
        {"frame_p99_ms", rounded(percentile(frame_ms_, p99), 1)},
        // What a frame costs, which other work on the machine sways far less than the rate.
        {"cpu_ms_per_drawn_frame", drawn_ > 0 ? rounded(cpu * 1000 / drawn_, 1) : 0.0},
    };
  }

 private:
  trial& run_;
  bool measuring_ = false;
  std::vector<double> frame_ms_;
  int drawn_ = 0;
  clock::time_point start_ = clock::now();
  clock::time_point last_end_ = clock::now();
  double start_cpu_ = 0;
};

/// Holds for that many real seconds, however slowly frames come.
std::function<bool()> real_seconds_passed(float duration) {
  return [until = clock::now() + duration_cast<clock::duration>(seconds{duration})] {
    return clock::now() >= until;
  };
}

void measure_still(trial& run, phase_meter& meter, const std::string& name, float duration) {
  run.player.wait(settle_seconds);
  meter.start();
  run.player.until(real_seconds_passed(duration), name, longest_phase_seconds);
  meter.stop(name);
}

}  // namespace

void play_frames(trial& run) {
  const auto duration = engine::parse_float(run.arguments.front());
  if (!duration || *duration <= 0) {
    throw std::invalid_argument{"The seconds to measure each phase must be a positive number."};
  }
  player& hands = run.player;
  // Bought and through the tutorial on the simulated clock, with nothing drawn.
  campaigner{hands}.start_out();

  hands.in_real_time = [] { return true; };
  phase_meter meter{run};
  measure_still(run, meter, "garage", *duration);

  hands.tap("home");
  hands.until("QUICK RACE");
  measure_still(run, meter, "home", *duration);

  GameManager::instance->current_boat->load_profile(
      DataManager::instance->dealership_list.front().profiles.front()->clone());
  RaceManager::instance->toggle_practice();
  driver pilot{hands};
  pilot.take_the_helm();
  RaceManager::instance->boat_player->timekeep_drag->explode_engine = false;
  pilot.stage();
  // From the rope through the countdown and the run, for as long as the other phases or to the
  // finish if that comes sooner.
  meter.start();
  const auto over = real_seconds_passed(*duration);
  pilot.launch();
  pilot.run(over);
  meter.stop("race");
}

}  // namespace kelvara::playtest
