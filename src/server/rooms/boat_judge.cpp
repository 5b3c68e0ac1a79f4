#include "server/rooms/boat_judge.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "boat_model/boat_profile.h"
#include "boat_model/dealership.h"
#include "boat_model/part_data.h"
#include "boat_model/parts_catalogue.h"
#include "racing/strip/strip_layout.h"
#include "saves/records/boat_record.h"
#include "simulation/engine/engine_formulas.h"

namespace kelvara::server::rooms {
namespace {

// As the game steps its physics, and as its engine turns.
constexpr float step_seconds = 1.0f / 128;
constexpr float idle_rpm = 800;
constexpr float rpm_step = 100;
constexpr float metres_per_second_per_mph = 0.44704f;
constexpr float feet_per_mile = 5280;
constexpr float seconds_per_hour = 3600;
/// The propeller slip curve ends here, as the engine reads it.
constexpr float fastest_slip_mph = 200;
/// A run that has not reached the finish by then never will: its boat cannot move.
constexpr float longest_run_seconds = 120;

/// The setup as the game drives it: a gearbox without gears has the one-speed default.
std::vector<float> gear_ratios(const tuning_profile& tuning) {
  const auto& table = tuning.config_transmission.empty() ? tuning_profile{}.config_transmission
                                                         : tuning.config_transmission;
  std::vector<float> ratios;
  for (const data_point& gear : table) {
    if (gear.value > 0) {
      ratios.push_back(gear.value);
    }
  }
  return ratios;
}

/// The engine as the game turns it, for one engine and tuning setup whose stats are loaded.
class flat_out_engine {
 public:
  flat_out_engine(const boat_profile& boat, std::vector<float> ratios)
      : boat_(boat), dyno_(boat.dyno_profile), ratios_(std::move(ratios)) {}

  bool runs() const { return !ratios_.empty() && dyno_.rpm_max > idle_rpm; }

  /// Newtons at `mph` in gear `gear` (an index of `ratios`) at `rpm`, nitrous firing.
  float thrust(std::size_t gear, float rpm, float mph) const {
    const engine_power power = power_at(rpm);
    const float ratio = ratios_[gear];
    const float top = boat_.calculated_adjusted_speed * speed_ceiling_factor(power, ratio);
    const float slip = boat_.prop_slip_curve.evaluate(std::min(mph, fastest_slip_mph));
    return rpm / dyno_.rpm_max * thrust_share(mph / top) * thrust_ceiling(power, ratio) *
           std::max(slip, 0.0f);
  }

  /// The fastest that any gear at any revs can push the boat.
  float top_mph() const {
    float top = 0;
    for (const float ratio : ratios_) {
      for (float rpm = idle_rpm; rpm < dyno_.rpm_max + rpm_step; rpm += rpm_step) {
        top =
            std::max(top, boat_.calculated_adjusted_speed *
                              speed_ceiling_factor(power_at(std::min(rpm, dyno_.rpm_max)), ratio));
      }
    }
    return top;
  }

  /// One step of the revs towards the most, flat out.
  float spin(float rpm, float& rate) const {
    const float horsepower = dyno_.curve_horsepower.evaluate(rpm);
    rpm = smooth_damp(rpm, dyno_.rpm_max, rate, spin_up_seconds(1, horsepower), step_seconds);
    return std::clamp(rpm, idle_rpm, dyno_.rpm_max);
  }

  float rpm_max() const { return dyno_.rpm_max; }
  float ratio(std::size_t gear) const { return ratios_[gear]; }
  std::size_t gears() const { return ratios_.size(); }

 private:
  engine_power power_at(float rpm) const {
    return {.plain = dyno_.curve_horsepower.evaluate(rpm),
            .nitrous = std::max(dyno_.curve_horsepower_alt.evaluate(rpm),
                                dyno_.curve_horsepower.evaluate(rpm)),
            .nitrous_on = true};
  }

  const boat_profile& boat_;
  const dyno_profile& dyno_;
  std::vector<float> ratios_;
};

/// From rest at the stage beam, revved up in neutral and flat out from the green, shifting up the
/// moment the next gear pulls harder: the seconds from the 0-ft beam to each beam.
boat_pace run_flat_out(const flat_out_engine& engine, float mass) {
  boat_pace pace;
  if (!engine.runs() || !(mass > 0)) {
    return pace;
  }
  pace.top_mph = engine.top_mph();
  const float beam_660 = 660 / strip_layout::feet_per_metre;
  const float beam_1000 = 1000 / strip_layout::feet_per_metre;
  const float beam_1320 = 1320 / strip_layout::feet_per_metre;
  float metres = -strip_layout::run_up;
  float speed = 0;  // metres a second
  float rpm = engine.rpm_max();
  float spin_rate = 0;
  std::size_t gear = 0;
  float started = -1;
  for (float seconds = 0; seconds < longest_run_seconds; seconds += step_seconds) {
    const float mph = speed / metres_per_second_per_mph;
    rpm = engine.spin(rpm, spin_rate);
    while (gear + 1 < engine.gears()) {
      const float shifted = rpm * engine.ratio(gear) / engine.ratio(gear + 1);
      if (engine.thrust(gear + 1, shifted, mph) < engine.thrust(gear, rpm, mph)) {
        break;
      }
      rpm = shifted;
      ++gear;
    }
    speed += engine.thrust(gear, rpm, mph) / mass * step_seconds;
    const float before = metres;
    metres += speed * step_seconds;
    // Each beam is timed where the step crosses it, as the game's beams time a hull.
    const auto crossed = [&](float beam) {
      return before < beam && metres >= beam
                 ? seconds + step_seconds * (beam - before) / (metres - before)
                 : -1.0f;
    };
    if (const float at = crossed(0); at >= 0) {
      started = at;
    }
    for (auto [beam, field] : {std::pair{beam_660, &boat_pace::seconds_660},
                               std::pair{beam_1000, &boat_pace::seconds_1000},
                               std::pair{beam_1320, &boat_pace::seconds_1320}}) {
      if (const float at = crossed(beam); at >= 0 && started >= 0) {
        pace.*field = at - started;
      }
    }
    if (pace.seconds_1320 > 0) {
      break;
    }
  }
  return pace;
}

/// The quicker of two paces at every beam, and the faster top speed.
boat_pace best_of(const boat_pace& a, const boat_pace& b) {
  const auto quicker = [](float x, float y) { return x <= 0 ? y : y <= 0 ? x : std::min(x, y); };
  return {quicker(a.seconds_660, b.seconds_660), quicker(a.seconds_1000, b.seconds_1000),
          quicker(a.seconds_1320, b.seconds_1320), std::max(a.top_mph, b.top_mph)};
}

}  // namespace

boat_pace best_run_of(const boat_profile& boat) {
  boat_profile built = boat;
  // Wear only slows a boat; its owner may have repaired it since.
  built.health_hull = 1;
  built.health_propulsion = 1;
  boat_pace best;
  for (int setup = 0; setup < setup_count; ++setup) {
    built.switch_engine_profile(setup);
    built.engine_profile().health = 1;
    for (int tuning = 0; tuning < setup_count; ++tuning) {
      built.engine_profile().switch_tuning_profile(tuning);
      built.load_stats();
      const auto ratios = gear_ratios(built.engine_profile().tuning_profile());
      best = best_of(best, run_flat_out(flat_out_engine(built, ratios), built.calculated_mass));
    }
  }
  return best;
}

std::optional<std::string> beyond_pace(const published_run& run, const boat_pace& pace) {
  const float most_mph = pace.top_mph * (1 + speed_margin);
  for (const float mph :
       {run.speed_0, run.speed_60, run.speed_660, run.speed_1000, run.speed_1320}) {
    if (mph > most_mph) {
      return "faster than its boat can go";
    }
  }
  struct beam {
    float claimed;
    float best;
  };
  for (const beam each :
       {beam{run.time_660, pace.seconds_660}, beam{run.time_1000, pace.seconds_1000},
        beam{run.time_1320, pace.seconds_1320}}) {
    if (each.claimed == 0) {
      continue;  // Not reached, or not timed in a race of this length.
    }
    if (!(each.best > 0) || each.claimed < each.best * (1 - pace_margin)) {
      return "quicker than its boat can go";
    }
  }
  return std::nullopt;
}

struct boat_judge::catalogue {
  parts_catalogue parts{load_part_bundles()};
  dealership dealer = dealership::load();

  /// The boat as the game would build it from a peer's bytes, or nothing.
  std::optional<boat_profile> build(const std::vector<std::uint8_t>& record) const {
    auto boat = decode_boat(record);
    if (!boat || impossible_in_record(*boat)) {
      return std::nullopt;
    }
    const boat_profile* model = dealer.find_model(boat->id);
    if (model == nullptr || !known_parts(*boat)) {
      return std::nullopt;
    }
    model->link_metadata(*boat);
    boat->load_metadata();
    if (boat->is_empty || boat->get_part_by_category("hull") == nullptr ||
        boat->get_part_by_category("propulsion") == nullptr ||
        boat->get_part("engine_configuration") == nullptr) {
      return std::nullopt;
    }
    return boat;
  }

  bool known_parts(const boat_profile& boat) const {
    const auto all_known = [this](const auto& owner) {
      for (const auto* ids : {&owner.equipped_ids, &owner.purchase_ids}) {
        for (const part_id& id : *ids) {
          if (parts.get_part(id) == nullptr) {
            return false;
          }
        }
      }
      return true;
    };
    return all_known(boat) && all_known(boat.engine_profile_A) &&
           all_known(boat.engine_profile_B) && all_known(boat.engine_profile_C);
  }
};

boat_judge::boat_judge() : catalogue_(std::make_unique<catalogue>()) {}

boat_judge::~boat_judge() = default;

std::optional<std::string> boat_judge::refusal(const published_run& run,
                                               const std::vector<std::uint8_t>& boat_record) {
  if (!is_plausible(run)) {
    return "no boat of the game can run it";
  }
  const auto pace = pace_of(boat_record);
  if (!pace) {
    return "its boat is none that the game builds";
  }
  return beyond_pace(run, *pace);
}

std::optional<boat_pace> boat_judge::pace_of(const std::vector<std::uint8_t>& boat_record) {
  const std::size_t key = std::hash<std::string_view>{}(
      {reinterpret_cast<const char*>(boat_record.data()), boat_record.size()});
  if (const auto found = paces_.find(key); found != paces_.end()) {
    return found->second;
  }
  std::optional<boat_pace> pace;
  if (const auto boat = catalogue_->build(boat_record)) {
    pace = best_run_of(*boat);
  }
  if (order_.size() == most_kept) {
    paces_.erase(order_.front());
    order_.pop_front();
  }
  paces_.emplace(key, pace);
  order_.push_back(key);
  return pace;
}

}  // namespace kelvara::server::rooms
