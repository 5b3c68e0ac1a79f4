/*
 * Fills, copies, switches and refuels the record of a boat. Fitted parts are listed by id, and
 * `load_metadata` resolves them for the boat and its current engine setup, so it has to follow
 * whatever fills or changes those lists. `engine_profile_index` decides which of the three setups
 * the rest of the class works on, and refuelling relies on `load_stats` for the size of the tank.
 */
#include "boat_model/boat_profile.h"

#include <algorithm>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "engine/core/text.h"

namespace kelvara {
namespace {

struct cockpit {
  const char* cabin;
  const char* seat;
};

/// Null for a hull that the game does not know.
const cockpit* cockpit_of(const std::string& hull_name) {
  constexpr cockpit flat{"cabin_runnerbottom", "seat_open_cabin"};
  constexpr cockpit open{"cabin_tri_open", "seat_open_cabin"};
  constexpr cockpit capsule{"cabin_tri_capsule", "seat_closed_cabin"};
  // The map is static because callers get a pointer into it.
  static const std::map<std::string, cockpit> cockpits{
      {"hull_pwc_runabout", flat},
      {"hull_pwc_runnerbottom", flat},
      {"hull_pwc_tunnel", flat},
      {"hull_pwc_flying_wedge", flat},
      {"hull_eliminator_lightweight", flat},
      {"hull_pwc_hydro", open},
      {"hull_eliminator_hydroplane", open},
      {"hull_eliminator_picklefork", open},
      {"hull_eliminator_warhawk", open},
      {"hull_pro_capsule", capsule},
      {"hull_pro_capsule_mini", capsule},
      {"hull_pro_hydro", capsule},
      {"hull_pro_picklefork", capsule},
      {"hull_sorvex_capsule", capsule},
      {"hull_sorvex_runnerbottom", capsule},
  };
  const auto found = cockpits.find(hull_name);
  return found == cockpits.end() ? nullptr : &found->second;
}

}  // namespace

// Copies the whole record first, then clears what must not pass to another holder. A new field is
// therefore carried over unless it is reset here.
std::shared_ptr<boat_profile> boat_profile::clone() const {
  auto copy = std::make_shared<boat_profile>(*this);
  // The cast picks out the base part, so the ratings alone are reset.
  static_cast<boat_ratings&>(*copy) = {};
  copy->payout = {};
  copy->version_number = 0;
  copy->dyno_profile = {};
  copy->license_group.clear_events();
  copy->custom_profile.clear();
  copy->engine_profile_A = engine_profile_A.clone();
  copy->engine_profile_B = engine_profile_B.clone();
  copy->engine_profile_C = engine_profile_C.clone();
  // Comes last, once the cloned engine setups are in place, because it resolves the parts of the
  // current one.
  copy->load_metadata();
  return copy;
}

// Takes the clone and puts back the shots and dial-ins that cloning drops, for all three setups.
// They go back before `load_stats`, which caps the current setup's shots at the size of its tank.
std::shared_ptr<boat_profile> boat_profile::relocated() const {
  std::shared_ptr<boat_profile> copy = clone();
  const auto keep_own = [](const kelvara::engine_profile& from, kelvara::engine_profile& to) {
    to.nos_shot_count = from.nos_shot_count;
    to.nos_shot_total = from.nos_shot_total;
    to.tuning_profile_A.dial_in_time = from.tuning_profile_A.dial_in_time;
    to.tuning_profile_B.dial_in_time = from.tuning_profile_B.dial_in_time;
    to.tuning_profile_C.dial_in_time = from.tuning_profile_C.dial_in_time;
  };
  keep_own(engine_profile_A, copy->engine_profile_A);
  keep_own(engine_profile_B, copy->engine_profile_B);
  keep_own(engine_profile_C, copy->engine_profile_C);
  // The warehouse's list shows its figures.
  copy->load_stats();
  return copy;
}

// Called on the catalogue entry; `data` is the boat that receives the description.
void boat_profile::link_metadata(boat_profile& data) const {
  data.id = id;
  data.title = title;
  data.description = description;
  data.star_rating = star_rating;
  data.classification = classification;
}

void boat_profile::load_default(std::string_view engine_brand) {
  health_hull = 1;
  health_propulsion = 1;
  equipped_ids = {
      {"propeller_2_blade", "oem"}, {"propulsion_stern", "oem"}, {"custom_horn", "oem"},
      {"custom_odometer", "oem"},   {"weight_hull", "oem"},      {"transmission", "oem"},
      {"wing", "global"},
  };
  // The basic parts count as owned too, so `calculate_sale_price` includes them.
  purchase_ids = equipped_ids;
  // Pointers to an earlier build's parts are dropped here; `load_metadata` fills the list again
  // from the ids.
  parts.clear();
  engine_profile_A.load_default(engine_brand);
  engine_profile_B.load_default("oem");
  engine_profile_C.load_default("oem");
  custom_profile.paint_hull.set_colors(default_hull_colors);
  custom_profile.paint_seat.set_colors(default_seat_colors);
}

// An unknown hull is still added, but without a cabin or a seat.
void boat_profile::load_hull(const std::string& hull_name) {
  add_part_id({hull_name, "oem"});
  if (const cockpit* fittings = cockpit_of(hull_name)) {
    add_part_id({fittings->cabin, "oem"});
    add_part_id({fittings->seat, "oem"});
  }
}

void boat_profile::load_metadata() {
  if (is_empty) {
    return;
  }
  // Comes before the engine is resolved, so a bad saved index falls back to setup A and is also
  // corrected in the record.
  if (!is_setup_index(engine_profile_index)) {
    engine_profile_index = 0;
  }
  resolve_parts();
  engine_profile().load_metadata();
}

engine_profile& boat_profile::engine_profile() {
  // Borrows the choice made by the const overload. The cast only gives back the write access that
  // this non-const object already had.
  return const_cast<kelvara::engine_profile&>(std::as_const(*this).engine_profile());
}

const engine_profile& boat_profile::engine_profile() const {
  return setup_at(engine_profile_index, engine_profile_A, engine_profile_B, engine_profile_C);
}

std::array<engine_profile*, setup_count> boat_profile::engine_profiles() {
  return {&engine_profile_A, &engine_profile_B, &engine_profile_C};
}

void boat_profile::switch_engine_profile(int index) {
  if (is_setup_index(index)) {
    engine_profile_index = index;
  }
  // `load_metadata` resolves the parts of the current setup alone, so a newly selected one has to
  // be resolved at the switch.
  engine_profile().load_metadata();
}

void boat_profile::load_default_tuning(const part& kit) {
  // The type is qualified because inside the class the plain name means the member function.
  for (kelvara::engine_profile* setup : engine_profiles()) {
    for (tuning_profile* tuning : setup->tuning_profiles()) {
      tuning->load_default_tuning(kit, *this);
    }
  }
}

void boat_profile::load_transmission_config() {
  for (kelvara::engine_profile* setup : engine_profiles()) {
    for (tuning_profile* tuning : setup->tuning_profiles()) {
      tuning->load_transmission_config(*this);
    }
  }
}

void boat_profile::refresh_tuning(std::string_view type) {
  // "boost" asks for `tuning_boost_controller_kit`, while "fuel" asks for `tuning_fuel_kit`.
  // Without the kit the curve stays as it is.
  const std::string_view stem = type == "boost" ? "boost_controller" : type;
  if (const part* kit = get_part(fmt::format("tuning_{}_kit", stem))) {
    engine_profile().tuning_profile().load_default_tuning(*kit, *this);
  }
}

void boat_profile::refuel(engine::date_time now) {
  // The tank's size follows from the fuel level, so it is worked out again first: level 5 gives 30
  // runs.
  load_stats();
  fuel_count = calculated_fuel_count;
  fuel_timestamp = now;
}

bool boat_profile::check_refuel(engine::date_time now) {
  // A refuel stamped while the clock ran ahead counts from now.
  fuel_timestamp = std::min(fuel_timestamp, now);
  // Exactly three hours is enough: a boat stamped at 12:00 is refused at 14:59 and refuelled at
  // 15:00. Runs still in the tank do not matter.
  if (now.seconds_since(fuel_timestamp) < refuel_seconds) {
    return false;
  }
  refuel(now);
  return true;
}

const std::string& boat_profile::get_name() const {
  return custom_profile.name_unlocked ? custom_profile.name : title;
}

std::string boat_profile::get_string() const {
  return fmt::format("\"{}\"", engine::to_upper(custom_profile.name));
}

std::string boat_profile::get_star() const {
  constexpr int most_stars = 5;
  // A rating outside 1 to 5 shows one star: 0 gives `icon_star_1`, 4 gives `icon_star_4`.
  const bool has_icon = star_rating >= 1 && star_rating <= most_stars;
  return fmt::format("icon_star_{}", has_icon ? star_rating : 1);
}

std::string boat_profile::get_classification() const {
  return std::string{traits_of(classification).abbreviation};
}

}  // namespace kelvara
