/*
 * Manages one engine setup: which of its three tuning setups is current, which parts a default
 * engine has, and what a copy for another boat keeps. load_default and load_engine_type together
 * describe a full engine by part ids, and load_metadata resolves the fitted parts and repairs the
 * tuning index.
 */
#include "boat_model/engine_profile.h"

#include <map>
#include <string>
#include <utility>

namespace kelvara {

tuning_profile& engine_profile::tuning_profile() {
  // The cast is sound because this overload runs only on a non-const object. It keeps the choice
  // of setup in one place.
  return const_cast<kelvara::tuning_profile&>(std::as_const(*this).tuning_profile());
}

const tuning_profile& engine_profile::tuning_profile() const {
  return setup_at(tuning_profile_index, tuning_profile_A, tuning_profile_B, tuning_profile_C);
}

std::array<tuning_profile*, setup_count> engine_profile::tuning_profiles() {
  return {&tuning_profile_A, &tuning_profile_B, &tuning_profile_C};
}

void engine_profile::switch_tuning_profile(int index) {
  if (is_setup_index(index)) {
    tuning_profile_index = index;
  }
}

void engine_profile::load_metadata() {
  resolve_parts();
  // A saved or received index may name no setup. Resetting it to 0 makes the stored index agree
  // with setup A, which tuning_profile would return anyway.
  if (!is_setup_index(tuning_profile_index)) {
    tuning_profile_index = 0;
  }
}

void engine_profile::load_default(std::string_view brand) {
  const std::string maker{brand};
  health = 1;
  // The global part, lobe, nitrous and fuel keep fixed brands whatever brand is asked for.
  equipped_ids = {
      {"engine_part_global", "oem"},
      {"engine_part_block", maker},
      {"engine_part_crank", maker},
      {"engine_part_cylinder_head", maker},
      {"engine_part_flywheel", maker},
      {"engine_part_lobe", "oem"},
      {"engine_part_piston", maker},
      {"engine_part_rod", maker},
      {"engine_part_spark_plug", maker},
      {"engine_part_valve", maker},
      {"engine_part_exhaust_horizontal", maker},
      {"engine_nos", "oem"},
      {"engine_fuel", "viper"},
  };
  // Owned parts become exactly the fitted ones, so earlier purchases are lost. The resolved parts
  // are emptied because they still describe the old engine.
  purchase_ids = equipped_ids;
  parts.clear();
}

void engine_profile::load_engine_type(kelvara::engine_type type) {
  static const std::map<kelvara::engine_type, std::string> configuration_brands{
      {kelvara::engine_type::v6, "oem"},
      {kelvara::engine_type::v8, "viper"},
      {kelvara::engine_type::v6_big, "excelsior"},
      {kelvara::engine_type::v8_big, "angel"},
  };
  engine_type = type;
  // The i4 and i6 layouts have no entry, so they set the type without adding a configuration part.
  if (const auto found = configuration_brands.find(type); found != configuration_brands.end()) {
    add_part_id({"engine_configuration", found->second});
  }
}

engine_profile engine_profile::clone() const {
  engine_profile copy = *this;
  copy.nos_shot_count = 0;
  copy.nos_shot_total = 0;
  for (kelvara::tuning_profile* tuning : copy.tuning_profiles()) {
    *tuning = tuning->clone();
  }
  return copy;
}

void engine_profile::clear_dyno() {
  for (kelvara::tuning_profile* tuning : tuning_profiles()) {
    tuning->dyno_updated = false;
  }
}

}  // namespace kelvara
