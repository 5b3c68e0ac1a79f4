/*
 * Fills a tuning setup with its defaults, as a whole or for one kit. A kit's name picks the curve
 * and its brand picks the rpm points, while the gear table depends on the gearbox fitted to the
 * boat. A kit or brand that the tables do not know leaves the setup as it was.
 */
#include "boat_model/tuning_profile.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "boat_model/boat_profile.h"
#include "boat_model/metadata_part_bundle.h"

namespace kelvara {
namespace {

// Ties a kit's bundle name to the curve it controls, through a pointer to member, and to the value
// its points start at.
struct curve_kit {
  std::string_view name;
  std::vector<data_point> tuning_profile::*curve;
  float fill;
};

constexpr std::array<curve_kit, 4> curve_kits{{
    {"tuning_boost_controller_kit", &tuning_profile::config_boost, full_boost},
    {"tuning_fuel_kit", &tuning_profile::config_fuel, 0},
    {"tuning_nos_kit", &tuning_profile::config_nos, full_nitrous},
    {"tuning_timing_kit", &tuning_profile::config_timing, 0},
}};

/// The rpm points that a brand's kit lets the player set; none for a brand that makes no kits.
std::vector<data_point> lay_curve(std::string_view brand, float value) {
  // Each row must ascend, as the curves promise. For viper and a value of 30 the result is (1000,
  // 30), (5000, 30), (9000, 30).
  static const std::map<std::string_view, std::vector<float>> rpm_by_brand{
      {"viper", {1000, 5000, 9000}},
      {"excelsior", {1000, 2800, 4600, 6400, 8200, 10000}},
      {"cyber", {1000, 2100, 3200, 4200, 5400, 6500, 7600, 8700, 9800}},
  };
  std::vector<data_point> curve;
  if (const auto found = rpm_by_brand.find(brand); found != rpm_by_brand.end()) {
    for (const float rpm : found->second) {
      curve.push_back({rpm, value});
    }
  }
  return curve;
}

}  // namespace

std::vector<data_point> tuning_profile::flat_curve(float value) {
  return lay_curve("viper", value);
}

// Members not named here fall back to their defaults in the class. A new dyno reading must be
// added to this list, or a reset would lose it.
void tuning_profile::load_default_tuning() {
  *this = {.dyno_updated = dyno_updated,
           .max_torque = max_torque,
           .max_horsepower = max_horsepower,
           .max_rpm = max_rpm};
}

void tuning_profile::load_default_tuning(const part& kit, const boat_profile& boat) {
  // Handled apart, because the gears follow the boat's gearbox and not the kit's own brand.
  if (kit.metadata->name == "tuning_transmission_kit") {
    load_transmission_config(boat);
    return;
  }
  const auto tuned = std::ranges::find(curve_kits, kit.metadata->name, &curve_kit::name);
  if (tuned == curve_kits.end()) {
    return;
  }
  if (auto points = lay_curve(kit.id, tuned->fill); !points.empty()) {
    // `tuned->curve` is evaluated first and then picks the vector inside this profile.
    this->*tuned->curve = std::move(points);
  }
}

void tuning_profile::load_transmission_config(const boat_profile& boat) {
  static const std::map<std::string_view, std::vector<data_point>> gears_by_brand{
      {"oem", {{1, 1.0f}}},
      {"viper", {{1, 0.8f}, {2, 1.5f}}},
      {"excelsior", {{1, 0.8f}, {2, 1.2f}, {3, 1.5f}}},
  };
  // Without a gearbox, or with one of a brand not listed, the present gears stay. A viper gearbox
  // gives gear 1 a ratio of 0.8 and gear 2 one of 1.5.
  const part* gearbox = boat.get_part_by_category("transmission");
  if (!gearbox) {
    return;
  }
  if (const auto found = gears_by_brand.find(gearbox->id); found != gears_by_brand.end()) {
    config_transmission = found->second;
  }
}

void tuning_profile::clear() {
  config_boost.clear();
  config_fuel.clear();
  config_timing.clear();
  config_nos.clear();
  config_transmission.clear();
}

// Comparison includes the dial-in, so a clone equals its source only if that was 0 already.
tuning_profile tuning_profile::clone() const {
  tuning_profile copy = *this;
  copy.dial_in_time = 0;
  return copy;
}

}  // namespace kelvara
