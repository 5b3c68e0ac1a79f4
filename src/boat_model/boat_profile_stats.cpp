// What a boat's build is worth: on the water, in the repair shop and to a buyer.

#include <algorithm>
#include <array>

#include "boat_model/boat_profile.h"
#include "boat_model/parts_catalogue.h"

namespace kelvara {
namespace {

constexpr float horsepower_per_stat = 1000;
constexpr float peak_torque_rpm = 4000;
constexpr float nitrous_gain = 1.618f;

constexpr float weakest_rpm_max = 5500;
constexpr float rpm_per_strength = 2500;
constexpr float most_extra_rpm = 4499;

constexpr float base_repair_cost = 100;
constexpr float resale_share = 0.45f;
constexpr float most_wear_per_run = 0.02f;
constexpr float wear_free_rating = 5;
constexpr float certain_failure_rating = 75;
constexpr float top_level = 100;
constexpr int base_fuel_count = 25;
// No player gets near it; it keeps a stranger's figure from overflowing.
constexpr int highest_fuel_level = 1'000'000;

struct nitrous_tank {
  float capacity;
  int shots;
};

constexpr std::array<nitrous_tank, 4> nitrous_tanks{{{0, 0}, {0.33f, 2}, {0.66f, 4}, {1, 7}}};

/// A missing part or statistic counts as 0.
stat stat_of(const part* entry, std::string_view id) {
  // Takes a null part as well, so callers can pass a lookup's result straight in.
  const stat* found = entry ? entry->get_stat(id) : nullptr;
  return found ? *found : stat{};
}

/// Nitrous and the configuration are read apart, and fuel only matters to the licences.
bool counts_towards_ratings(const part& entry) {
  const std::string& name = entry.metadata->name;
  return name != "engine_nos" && name != "engine_fuel" && name != "engine_configuration";
}

// The part's name decides how its power enters the dyno: the forced-induction intakes also need
// the boost curve of the current tuning, and any other part adds plain power.
void load_power(dyno_profile& dyno, const part& fitted, const tuning_profile& tuning) {
  const std::string& name = fitted.metadata->name;
  const float power = stat_of(&fitted, "power").weighted();
  if (name == "engine_part_intake_supercharger") {
    dyno.load_supercharger(power, tuning.config_boost);
  } else if (name == "engine_part_intake_turbo_single" || name == "engine_part_intake_turbo_twin") {
    dyno.load_turbo(power, tuning.config_boost);
  } else if (name == "engine_part_intake_turbo_supercharger") {
    dyno.load_turbosupercharger(power, tuning.config_boost);
  } else {
    dyno.load_power(power);
  }
  // Stands apart from the chain above, so this lobe adds its own power as well.
  if (name == "engine_part_lobe" && fitted.id == "vtec") {
    dyno.load_vtec(1);
  }
}

// Returns a reference so that the caller can add to the rating. Any category not named here counts
// towards the engine.
float& durability_rating_for(boat_ratings& ratings, const std::string& category) {
  if (category == "hull" || category == "wing") {
    return ratings.durability_rating_hull;
  }
  if (category == "propulsion" || category == "propeller") {
    return ratings.durability_rating_prop;
  }
  return ratings.durability_rating_engine;
}

void wear(float& health, float durability_rating) {
  // A rating of 0 costs the full 0.02 of health per run, 2.5 costs 0.01, and 5 or more costs
  // nothing.
  const float share =
      std::clamp((wear_free_rating - durability_rating) / wear_free_rating, 0.f, 1.f);
  health = std::max(health - share * most_wear_per_run, 0.0f);
}

float level_share(int level) {
  return static_cast<float>(level) / top_level;
}

}  // namespace

// Rebuilds all derived figures from the resolved parts, so `load_metadata` must have run. The
// steps depend on each other: parts add to the ratings and the dyno, tuning and the calculation
// follow, and the handling reads the finished sums.
void boat_profile::load_stats() {
  // The ratings are built up with `+=`; without this reset a second call would count each part
  // twice.
  static_cast<boat_ratings&>(*this) = {};
  dyno_profile = {};

  // Must follow the reset of the dyno, which would otherwise wipe out the nitrous curve.
  load_nitrous();
  const float horsepower = stat_of(get_part("engine_configuration"), "horsepower").value;
  dyno_profile.load_base_torque_by_horsepower(horsepower * horsepower_per_stat, peak_torque_rpm);
  for (const auto* list : {&parts, &engine_profile().parts}) {
    for (const part* fitted : *list) {
      if (counts_towards_ratings(*fitted)) {
        load_part_stats(*fitted);
      }
    }
  }
  dyno_profile.load_tuning(*this);
  dyno_profile.calculate();
  // A strength of 1 gives 2500 + 5500 = 8000 rpm; the cap holds the limit at 9999.
  dyno_profile.rpm_max =
      std::min(strength_rating * rpm_per_strength, most_extra_rpm) + weakest_rpm_max;
  // A durability sum of 15 gives 0.2.
  calculated_engine_failure_chance = durability_rating_engine / certain_failure_rating;

  load_repair_costs();
  load_handling();
  load_level_bonuses();
}

void boat_profile::load_nitrous() {
  kelvara::engine_profile& setup = engine_profile();
  const part* tank = get_part("engine_nos");
  // The factory entry stands for no nitrous, so it empties the tank like a missing part.
  if (!tank || tank->id == "oem") {
    setup.nos_shot_total = 0;
    setup.nos_shot_count = 0;
    return;
  }
  dyno_profile.load_nos(nitrous_gain, setup.tuning_profile().config_nos);
  // The capacity has to equal a table entry exactly; for any other value the total stays as it
  // was.
  const auto size =
      std::ranges::find(nitrous_tanks, stat_of(tank, "capacity").value, &nitrous_tank::capacity);
  if (size != nitrous_tanks.end()) {
    setup.nos_shot_total = size->shots;
  }
  // Shots are lowered but not refilled: 7 shots with a tank for 2 become 2, while 1 stays 1.
  setup.nos_shot_count = std::min(setup.nos_shot_count, setup.nos_shot_total);
}

void boat_profile::load_part_stats(const part& fitted) {
  load_power(dyno_profile, fitted, engine_profile().tuning_profile());
  weight_rating += stat_of(&fitted, "weight").weighted();
  strength_rating += stat_of(&fitted, "strength").weighted();
  drag_rating += stat_of(&fitted, "drag").weighted();
  speed_rating += stat_of(&fitted, "speed").weighted();
  balance_rating += stat_of(&fitted, "balance").weighted();

  const stat durability = stat_of(&fitted, "durability");
  // The first value works as a loss: 0.2 with a sub-value of 10 adds 8. A missing statistic adds
  // 0.
  durability_rating_for(*this, fitted.metadata->category_id) +=
      (1 - durability.value) * durability.sub_value;
  if (const stat* max_speed = fitted.get_stat("max_speed")) {
    // Assigned, not added: the last part in the lists that has this statistic sets the top speed.
    max_speed_rating = max_speed->weighted();
  }
}

void boat_profile::load_repair_costs() {
  const part* hull = get_part_by_category("hull");
  // Without a hull the price is 0 and a repair costs the base 100. A PRO hull at 10000 gives 2600
  // for the engine and 300 each for the hull and the drive.
  const float hull_price = hull ? static_cast<float>(hull->payout.cash) : 0;
  const class_traits traits = traits_of(classification);
  repair_cost_engine = base_repair_cost + traits.engine_repair_factor * hull_price;
  repair_cost_hull = base_repair_cost + traits.hull_repair_factor * hull_price;
  repair_cost_propulsion = repair_cost_hull;
}

void boat_profile::load_handling() {
  const tuning_profile& tuning = engine_profile().tuning_profile();

  // A coarser pitch slips more off the line and less at speed.
  prop_slip_curve.add_key({0, 0.65f - 0.15f * tuning.prop_pitch});
  // A pitch of 1 gives 0.5 at 0 and 0.975 at 200; a pitch of 0 gives 0.65 and 0.85.
  prop_slip_curve.add_key({200, 0.85f + 0.125f * tuning.prop_pitch});

  // A weight of 3 gives 118; from 5 upwards the mass stays at 130.
  calculated_mass = std::min(weight_rating * 6, 30.0f) + 100;
  calculated_angular_drag = 0.5f * tuning.prop_rake + std::min(balance_rating, 3.0f) + 1;

  // Any boat makes half of its hull's speed; the drive and the engine earn the rest.
  constexpr float most_from_drive = 0.15f;
  constexpr float most_from_power = 0.35f;
  constexpr float full_power = 4000;
  const float drive = (tuning.prop_diameter - tuning.prop_rake) * 0.025f + speed_rating * 0.125f;
  // Reads the dyno's peak, so the dyno must be calculated first. 2000 horsepower earns 0.175, and
  // from 4000 the share stays at 0.35.
  const float power = dyno_profile.hp_max / full_power * most_from_power;
  calculated_max_speed = std::min(max_speed_rating * 100, 150.0f) + 100;
  // The shares 0.5, 0.15 and 0.35 add up to 1, so the adjusted speed cannot exceed the maximum.
  calculated_adjusted_speed = calculated_max_speed * (0.5f + std::min(drive, most_from_drive) +
                                                      std::min(power, most_from_power));
}

void boat_profile::load_level_bonuses() {
  calculated_fuel_count = std::min(level_fuel, highest_fuel_level) + base_fuel_count;
  calculated_discount_engine = level_share(level_engine);
  calculated_discount_prop = level_share(level_prop);
  calculated_discount_hull = level_share(level_hull);
  calculated_bonus_sponsorship = level_share(level_sponsorship);
}

// Uses the durability ratings of the last `load_stats`, and wears the current engine setup only.
void boat_profile::apply_damage_decay() {
  wear(health_hull, durability_rating_hull);
  wear(engine_profile().health, durability_rating_engine);
  wear(health_propulsion, durability_rating_prop);
  // Raising the count to 1 first keeps it from going below zero: 3 becomes 2, and 0 stays 0.
  fuel_count = std::max(fuel_count, 1) - 1;
}

float boat_profile::calculate_sale_price() const {
  float price = 0;
  for (const part_id& owned : purchase_ids) {
    // What is owned counts, fitted or not. An id without a catalogue entry adds nothing.
    if (const part* entry = parts_catalogue::current().get_part(owned)) {
      price += resale_share * static_cast<float>(entry->payout.cash);
    }
  }
  price -= repair_cost_engine * (1 - engine_profile().health);
  // Lost health is charged as a share of a full repair: health 0.8 at a cost of 300 takes off 60.
  price -= repair_cost_hull * (1 - health_hull);
  price -= repair_cost_propulsion * (1 - health_propulsion);
  return std::max(price, 0.0f);
}

}  // namespace kelvara
