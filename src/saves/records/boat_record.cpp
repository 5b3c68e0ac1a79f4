#include "saves/records/boat_record.h"

#include "engine/core/log.h"
#include "framework/version.h"

namespace kelvara {
namespace {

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

  bool overlong = false;
  for (auto* curve : {&tuning.config_boost, &tuning.config_fuel, &tuning.config_nos,
                      &tuning.config_timing, &tuning.config_transmission}) {
    stream.list(*curve, [&stream](auto& point) { stream(point.index, point.value); });
    overlong = overlong || std::ssize(*curve) > most_curve_points;
  }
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
  license_type current = group.current_license().license_type;
  stream(current);
  stream.list(group.license_list_circuit, transfer_license);
  stream.list(group.license_list_drag, transfer_license);
  stream.list(group.license_list_jetsprint, transfer_license);
  if constexpr (Stream::reading) {
    group.switch_license(current);
  }
}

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
    writer(app_version_number);
    transfer_levels(writer, boat);
  });
}

std::optional<boat_profile> decode_boat(byte_view data) {
  return decode_with<boat_profile>(data, [](record_reader& reader, boat_profile& boat) {
    transfer_body(reader, boat);
    repair_setup_indexes(boat);
    try {
      reader(boat.version_number);
      transfer_levels(reader, boat);
    } catch (const record_error&) {
      // Boats from before version 1.36 end without their levels.
    }
  });
}

void repair_setup_indexes(boat_profile& boat) {
  const auto repair = [](int& index) { index = is_setup_index(index) ? index : 0; };
  repair(boat.engine_profile_index);
  for (engine_profile* setup : boat.engine_profiles()) {
    repair(setup->tuning_profile_index);
  }
}

}  // namespace kelvara
