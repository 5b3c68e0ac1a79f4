/*
 * Judges whether a rival's published run is believable. stream_watch rebuilds the beam times from
 * the position samples of the boat's stream, and disagrees() compares the published times with
 * them. top_speed_of() works out how fast a boat can go, and impossible() holds a run against a
 * speed limit that its caller passes in. Beams are reached through pointers to members of
 * time_block, so the same loops serve them all; a time of 0 means that the beam was not crossed.
 */
#include "online/match/run_checks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "boat_model/boat_profile.h"
#include "simulation/engine/engine_formulas.h"

namespace kelvara::run_checks {
namespace {

constexpr float feet_per_mile = 5280;
constexpr float seconds_per_hour = 3600;

/// A beam of a run's record, by its distance in feet.
struct beam {
  float feet;
  float time_block::*time;
  float time_block::*speed;
};
constexpr beam beam_60{60, &time_block::time_60, &time_block::speed_60};
constexpr beam beam_660{660, &time_block::time_660, &time_block::speed_660};
constexpr beam beam_875{875, &time_block::time_875, &time_block::speed_875};
constexpr beam beam_1000{1000, &time_block::time_1000, &time_block::speed_1000};
constexpr beam beam_1320{1320, &time_block::time_1320, &time_block::speed_1320};

/// The beams that every finished run of that length has crossed. The 875-foot split is not sent,
/// and a quarter mile has no beam at 1000 feet.
std::array<beam, 3> timed_beams(race_length length) {
  return {beam_60, beam_660, length == race_length::drag_1000 ? beam_1000 : beam_1320};
}

}  // namespace

void stream_watch::sample(std::uint32_t sent_ms, float feet) {
  if (!has_last_) {
    has_last_ = true;
    first_ms_ = sent_ms;
    last_seconds_ = 0;
    last_feet_ = feet;
    return;
  }
  // The shared clock wraps: time is counted from the first sample.
  const double seconds = static_cast<std::int32_t>(sent_ms - first_ms_) / 1000.0;
  // Drops repeated samples as well as older ones, so the time span used below is above zero.
  if (seconds <= last_seconds_) {
    return;
  }
  // The index in this table is also the bit in passed_ and the place in beam_times, so the three
  // must keep one order; finished() relies on it too.
  static constexpr std::array<float, 6> beam_feet{0, 60, 660, 875, 1000, 1320};
  static constexpr std::array<float time_block::*, 6> beam_times{nullptr,
                                                                 &time_block::time_60,
                                                                 &time_block::time_660,
                                                                 &time_block::time_875,
                                                                 &time_block::time_1000,
                                                                 &time_block::time_1320};
  for (std::size_t i = 0; i < beam_feet.size(); ++i) {
    const float at = beam_feet[i];
    // The 0-ft beam comes first in the loop, so one sample that jumps from -10 ft to 70 ft sets
    // the start and then times the 60-ft beam in the same pass.
    const bool in_turn = i == 0 || start_seconds_.has_value();
    // The first crossing counts: a boat that drifts back and crosses again does not change its
    // time. A stream that begins at or past 0 ft has no start until the boat has been behind that
    // beam.
    if (passed_[i] || !in_turn || !(last_feet_ < at && feet >= at)) {
      continue;
    }
    // Assumes a steady speed between two samples: from 50 ft at 1.0 s to 70 ft at 1.1 s, the 60-ft
    // beam was crossed at 1.05 s. The feet differ here, since the last sample lay before the beam
    // and this one does not.
    const double crossed =
        last_seconds_ + (seconds - last_seconds_) * (at - last_feet_) / (feet - last_feet_);
    passed_.set(i);
    if (i == 0) {
      start_seconds_ = crossed;
    } else {
      run_.*beam_times[i] = static_cast<float>(crossed - *start_seconds_);
    }
  }
  last_seconds_ = seconds;
  last_feet_ = feet;
}

bool stream_watch::finished(race_length length) const {
  return passed_[length == race_length::drag_1000 ? 4 : 5];
}

float top_speed_of(const boat_profile& boat) {
  // The stats are loaded into a copy, as the caller's boat is const.
  boat_profile built = boat;
  built.load_stats();
  const dyno_profile& dyno = built.dyno_profile;
  // The tallest gear of any setup the boat carries: its owner may have raced another.
  float tallest = 1;
  for (engine_profile* setup : built.engine_profiles()) {
    for (tuning_profile* tuning : setup->tuning_profiles()) {
      for (const data_point& gear : tuning->config_transmission) {
        tallest = std::max(tallest, gear.value);
      }
    }
  }
  // std::ranges::max() needs at least one element, so the curve must be filled by now.
  const float nitrous =
      std::ranges::max(dyno.horsepower_calculated_alt, {}, &data_point::value).value;
  const engine_power flat_out{
      .plain = dyno.hp_max, .nitrous = std::max(nitrous, dyno.hp_max), .nitrous_on = true};
  return built.calculated_adjusted_speed * speed_ceiling_factor(flat_out, tallest);
}

std::optional<std::string> impossible(const time_block& run, race_length length, float most_mph) {
  // At 500 mph this is about 733 feet per second, so 1320 feet take at least 1.8 seconds.
  const float most_feet_per_second = most_mph * feet_per_mile / seconds_per_hour;
  const auto too_quick = [&](const beam& each) -> std::optional<std::string> {
    if (run.*each.time < each.feet / most_feet_per_second) {
      return "it is quicker than the boat can go";
    }
    // The absolute value keeps a large negative speed from passing.
    if (std::abs(run.*each.speed) > most_mph) {
      return "it is faster than the boat can go";
    }
    return std::nullopt;
  };
  float last_time = 0;
  for (const beam& each : timed_beams(length)) {
    const float time = run.*each.time;
    // Tested before the speed limit, so that a missing time is reported as a missed beam and not
    // as too quick a one.
    if (time <= 0) {
      return "it misses a beam";
    }
    if (time <= last_time) {
      return "its times do not rise with the distance";
    }
    if (auto why = too_quick(each)) {
      return why;
    }
    last_time = time;
  }
  // A split that the record holds beyond those must lie between its neighbours, and be possible.
  const float finish = run.finish_time(length);
  for (const beam& each : {beam_875, beam_1000}) {
    const float time = run.*each.time;
    // A zero split was not recorded. In a 1000-foot race the 1000-foot beam is the finish, which
    // the first loop has judged.
    if (time == 0 || (each.feet == 1000 && length == race_length::drag_1000)) {
      continue;
    }
    // Written as a negation so that NaN fails as well.
    if (!(time > run.time_660 && time < finish)) {
      return "its times do not rise with the distance";
    }
    if (auto why = too_quick(each)) {
      return why;
    }
  }
  return std::nullopt;
}

std::optional<std::string> disagrees(const time_block& published, const time_block& seen,
                                     race_length length) {
  for (const beam& each : timed_beams(length)) {
    const float claimed = published.*each.time;
    const float watched = seen.*each.time;
    if (watched <= 0) {
      return "its boat was not seen to cross every beam";
    }
    // Against 7.40 s watched, 7.85 s passes and 7.95 s does not. Speeds are not compared, as
    // stream_watch records times alone.
    if (std::abs(claimed - watched) > seen_seconds_margin) {
      return "it differs from its boat's run as seen here";
    }
  }
  return std::nullopt;
}

}  // namespace kelvara::run_checks
