/*
 * Turns a boat into bytes and back through one set of `transfer` templates, which serve the writer
 * and the reader alike, so both directions share a single field order. No field names are stored:
 * that order is the format. The record is the body, then a version number, then the levels.
 * `decode_boat` also corrects setup indexes but leaves most ranges alone; those are for
 * `impossible_in_record` to judge, and the caller has to ask.
 */
#include "saves/records/boat_record.h"

#include <cmath>

#include "engine/core/log.h"
#include "framework/version.h"

namespace kelvara {
namespace {

// Serves an engine and the boat itself, which keep their lists under the same two names; the
// fitted parts come first in the record.
void transfer_parts(auto& stream, auto& owner) {
  for (auto* ids : {&owner.equipped_ids, &owner.purchase_ids}) {
    stream.list(*ids, [&stream](auto& part) { stream(part.id, part.brand); });
  }
}

template <typename Stream>
void transfer(Stream& stream, maybe_const<tuning_profile> auto& tuning) {
  stream(tuning.dial_in_time, tuning.prop_pitch, tuning.prop_rake, tuning.prop_diameter,
         tuning.prop_shaft_angle, tuning.rpm_launch, tuning.rpm_shift_light, tuning.rpm_rev_limit);
  stream(tuning.dyno_updated, tuning.max_torque, tuning.max_horsepower, tuning.max_rpm);

  // An overlong curve is still read to its end, and so are the curves after it, because stopping
  // early would leave the reader in the middle of the setup. Nine points pass; a tenth on any of
  // the five curves voids the setup once all are read.
  bool overlong = false;
  for (auto* curve : {&tuning.config_boost, &tuning.config_fuel, &tuning.config_nos,
                      &tuning.config_timing, &tuning.config_transmission}) {
    stream.list(*curve, [&stream](auto& point) { stream(point.index, point.value); });
    overlong = overlong || std::ssize(*curve) > most_curve_points;
  }
  // Compiled for reading alone, as a boat being written is const and cannot be reset.
  if constexpr (Stream::reading) {
    if (overlong) {
      engine::log::warning("read_tuning_profile Error");
      tuning.load_default_tuning();
    }
  }
}

void transfer(auto& stream, maybe_const<engine_profile> auto& setup) {
  stream(setup.health, setup.tuning_profile_index, setup.nos_shot_count);
  transfer_parts(stream, setup);
  for (auto* tuning : {&setup.tuning_profile_A, &setup.tuning_profile_B, &setup.tuning_profile_C}) {
    transfer(stream, *tuning);
  }
}

void transfer(auto& stream, maybe_const<paint_profile> auto& paint) {
  stream(paint.override_colors, paint.unlocked);
  stream(paint.color_primary, paint.color_secondary, paint.color_tertiary);
  for (auto* decal : {&paint.decal_A, &paint.decal_B}) {
    stream(decal->index, decal->color, decal->scale, decal->offset);
  }
}

void transfer(auto& stream, maybe_const<custom_profile> auto& custom) {
  stream(custom.flag_id, custom.name, custom.name_color, custom.name_font_index);
  stream(custom.flag_equipped, custom.flag_unlocked, custom.name_unlocked, custom.decal_unlocked);
  for (auto* paint : {&custom.paint_hull, &custom.paint_seat, &custom.paint_engine}) {
    transfer(stream, *paint);
  }
}

template <typename Stream>
void transfer(Stream& stream, maybe_const<license_group> auto& group) {
  const auto transfer_license = [&stream](auto& permit) {
    stream(permit.classification, permit.license_type, permit.stars, permit.unlocked,
           permit.maxed_out);
  };
  // When writing, this is the value stored; when reading, the next line replaces it.
  license_type current = group.current_license().license_type;
  stream(current);
  stream.list(group.license_list_circuit, transfer_license);
  stream.list(group.license_list_drag, transfer_license);
  stream.list(group.license_list_jetsprint, transfer_license);
  if constexpr (Stream::reading) {
    // The number comes straight from the bytes and may match no enumerator, so both ends are
    // checked before the switch. A type added after the last one must move this bound and
    // `license_type_count`.
    if (static_cast<int>(current) < 0 || current > license_type::circuit_unlimited_hydro) {
      throw record_error{"the current licence names no type"};
    }
    group.switch_license(current);
  }
}

// A field inserted here would shift everything behind it and make existing files unreadable.
// Additions belong after the levels, where `decode_boat` tolerates extra bytes from a newer
// version.
void transfer_body(auto& stream, maybe_const<boat_profile> auto& boat) {
  stream(boat.id, boat.name, boat.sale_index, boat.storage_index);
  stream(boat.engine_profile_index, boat.engine_profile_unlocks, boat.tuning_profile_unlocks);
  stream(boat.is_empty, boat.health_hull, boat.health_propulsion);
  stream(boat.time_recent_quarter, boat.time_fastest_since_tune);
  for (auto* setup : {&boat.engine_profile_A, &boat.engine_profile_B, &boat.engine_profile_C}) {
    transfer(stream, *setup);
  }
  transfer_parts(stream, boat);
  transfer(stream, boat.custom_profile);
  transfer(stream, boat.license_group);
}

void transfer_levels(auto& stream, maybe_const<boat_profile> auto& boat) {
  stream(boat.level, boat.level_prestige, boat.level_sponsorship, boat.level_fuel, boat.level_hull,
         boat.level_engine, boat.level_prop);
  stream(boat.exp_pool, boat.fuel_count, boat.fuel_timestamp);
}

}  // namespace

bytes encode_boat(const boat_profile& boat) {
  return encode_with([&boat](record_writer& writer) {
    transfer_body(writer, boat);
    // Stamps the running version, not the one the boat was read with. A record from a newer
    // version would therefore lose both its stamp and its extra fields if it were rewritten.
    writer(app_version_number);
    transfer_levels(writer, boat);
  });
}

std::optional<boat_profile> decode_boat(byte_view data) {
  return decode_with<boat_profile>(data, [](record_reader& reader, boat_profile& boat) {
    transfer_body(reader, boat);
    // Placed before the early return so that records without levels are corrected too.
    repair_setup_indexes(boat);
    if (reader.at_end()) {
      return;  // boats from before version 1.36 end without their levels
    }
    // A tail that is begun must be whole: a cut one would lose the boat's fuel and experience.
    reader(boat.version_number);
    transfer_levels(reader, boat);
    // A newer version may add to the record; this one reads what it knows.
    if (!reader.at_end() && !is_from_newer_version(boat)) {
      throw record_error{"bytes follow the record"};
    }
  });
}

namespace {

// What the game can make of each value: the ranges of its sliders and editors, with room for the
// rounding of a float.
constexpr float slack = 1e-3f;
constexpr float longest_run_seconds = 1000;
constexpr float longest_dial_in_seconds = 100;
constexpr int most_nitrous_shots = 10000;
constexpr int most_decals = 10000;
constexpr float farthest_decal = 100;
constexpr int highest_level = 100000;
// One more than the last enumerator, so it is right only while that enumerator stays last and the
// values run from zero without gaps.
constexpr int license_type_count = static_cast<int>(license_type::circuit_unlimited_hydro) + 1;
constexpr int classification_count =
    static_cast<int>(boat_classification::circuit_unlimited_hydro) + 1;
constexpr float highest_rpm = 100000;
constexpr float most_engine_output = 1e7f;

/// A float may stray from its range by the rounding of the float; an int may not stray at all.
template <typename Number>
bool within(Number value, std::type_identity_t<Number> low, std::type_identity_t<Number> high) {
  // With the range 0 to 1, the float 1.0005 passes and 1.002 does not, while the int 2 is refused
  // outright. NaN fails too, as these comparisons with it are false.
  if constexpr (std::is_floating_point_v<Number>) {
    return value >= low - slack && value <= high + slack;
  } else {
    return value >= low && value <= high;
  }
}

/// Collects the first reason a record cannot be a boat.
class record_judge {
 public:
  // Later failures do not replace the first, so the order of the calls decides which reason is
  // reported when several apply.
  void require(bool sound, std::string_view what) {
    if (!sound && !reason) {
      reason = std::string{what};
    }
  }

  void color(const engine::color& value, std::string_view what) {
    require(within(value.r, 0, 1) && within(value.g, 0, 1) && within(value.b, 0, 1) &&
                within(value.a, 0, 1),
            what);
  }

  // One bad point condemns the boat, while an empty curve passes. The number of points is not
  // judged here; for a decoded boat, reading has already voided a setup with an overlong curve.
  void curve(const std::vector<data_point>& points, float low, float high, std::string_view what) {
    for (const data_point& point : points) {
      require(within(point.index, -highest_rpm, highest_rpm) && within(point.value, low, high),
              what);
    }
  }

  void tuning(const tuning_profile& setup) {
    require(within(setup.dial_in_time, 0, longest_dial_in_seconds), "a dial-in time");
    // The shaft angle alone runs to 10; the other three settings stay between 0 and 1.
    require(within(setup.prop_pitch, 0, 1) && within(setup.prop_rake, 0, 1) &&
                within(setup.prop_diameter, 0, 1) && within(setup.prop_shaft_angle, 0, 10),
            "a propeller setting");
    require(within(setup.rpm_launch, 0, highest_rpm) &&
                within(setup.rpm_shift_light, 0, highest_rpm) &&
                within(setup.rpm_rev_limit, 0, highest_rpm),
            "an rpm setting");
    require(within(setup.max_torque, 0, most_engine_output) &&
                within(setup.max_horsepower, 0, most_engine_output) &&
                within(setup.max_rpm, 0, highest_rpm),
            "a dyno figure");
    curve(setup.config_boost, 0, full_boost, "the boost curve");
    curve(setup.config_fuel, -1, 1, "the fuel curve");
    curve(setup.config_timing, -1, 1, "the timing curve");
    curve(setup.config_nos, 0, full_nitrous, "the nitrous curve");
    curve(setup.config_transmission, -highest_rpm, highest_rpm, "the gear table");
  }

  void paint(const paint_profile& coat) {
    for (const engine::color* each :
         {&coat.color_primary, &coat.color_secondary, &coat.color_tertiary}) {
      color(*each, "a paint colour");
    }
    for (const decal_layer* decal : {&coat.decal_A, &coat.decal_B}) {
      require(within(decal->index, 0, most_decals), "a decal");
      color(decal->color, "a decal colour");
      for (const float place : {decal->scale.x, decal->scale.y, decal->offset.x, decal->offset.y}) {
        require(within(place, -farthest_decal, farthest_decal), "a decal's place");
      }
    }
  }

  void permit(const license& each) {
    // The casts matter because an enumeration read from bytes can hold a number that names
    // nothing; with a count of n, the values 0 to n - 1 pass.
    require(within(static_cast<int>(each.license_type), 0, license_type_count - 1) &&
                within(static_cast<int>(each.classification), 0, classification_count - 1) &&
                within(each.stars, 0, license::max_stars),
            "a licence");
  }

  std::optional<std::string> reason;
};

}  // namespace

std::optional<std::string> impossible_in_record(const boat_profile& boat) {
  record_judge judge;
  judge.require(!boat.is_empty, "it stands for an empty bay");
  judge.require(!boat.id.empty(), "it names no model");
  // The selected setup indexes are not tested, because `repair_setup_indexes` puts bad ones right
  // instead of refusing the boat. The unlocks have no such repair, so a value of `setup_count` or
  // more is refused.
  judge.require(within(boat.engine_profile_unlocks, 0, setup_count - 1) &&
                    within(boat.tuning_profile_unlocks, 0, setup_count - 1),
                "its setup unlocks");
  judge.require(within(boat.health_hull, 0, 1) && within(boat.health_propulsion, 0, 1),
                "its health");
  judge.require(within(boat.time_recent_quarter, 0, longest_run_seconds) &&
                    within(boat.time_fastest_since_tune, 0, longest_run_seconds),
                "its times");
  for (const engine_profile* setup :
       {&boat.engine_profile_A, &boat.engine_profile_B, &boat.engine_profile_C}) {
    judge.require(within(setup->health, 0, 1), "an engine's health");
    judge.require(within(setup->nos_shot_count, 0, most_nitrous_shots), "an engine's nitrous");
    for (const tuning_profile* tuning :
         {&setup->tuning_profile_A, &setup->tuning_profile_B, &setup->tuning_profile_C}) {
      judge.tuning(*tuning);
    }
  }
  const custom_profile& custom = boat.custom_profile;
  judge.color(custom.name_color, "the name's colour");
  judge.require(within(custom.name_font_index, 0, font_name_count - 1), "the name's font");
  for (const paint_profile* coat : {&custom.paint_hull, &custom.paint_seat, &custom.paint_engine}) {
    judge.paint(*coat);
  }
  const license_group& group = boat.license_group;
  const auto judge_all = [&judge](const auto& list) {
    for (const license& each : list) {
      judge.permit(each);
    }
  };
  judge_all(group.license_list_circuit);
  judge_all(group.license_list_drag);
  judge_all(group.license_list_jetsprint);
  judge.permit(group.current_license());
  // The finite test is there for infinity, which is not negative and would make
  // `is_from_newer_version` true; NaN already fails the second comparison.
  judge.require(std::isfinite(boat.version_number) && boat.version_number >= 0, "its version");
  for (const int level : {boat.level, boat.level_prestige, boat.level_sponsorship, boat.level_fuel,
                          boat.level_hull, boat.level_engine, boat.level_prop}) {
    judge.require(within(level, 0, highest_level), "a level");
  }
  // Only negative values are refused; unlike the levels, these have no upper limit.
  judge.require(boat.exp_pool >= 0 && boat.fuel_count >= 0, "its experience or fuel");
  return judge.reason;
}

bool is_from_newer_version(const boat_profile& boat) {
  // A record of the same version is not newer, so extra bytes after it are still an error in
  // `decode_boat`.
  return boat.version_number > app_version_number;
}

void repair_setup_indexes(boat_profile& boat) {
  // An index that `is_setup_index` rejects becomes 0, which is setup A; an accepted one is kept.
  // The loop below corrects engines that are not selected as well.
  const auto repair = [](int& index) { index = is_setup_index(index) ? index : 0; };
  repair(boat.engine_profile_index);
  for (engine_profile* setup : boat.engine_profiles()) {
    repair(setup->tuning_profile_index);
  }
}

}  // namespace kelvara
