/*
 * Rebuilds a boat from a tagged file by asking for each value under its full name, so the order of
 * the records in the file does not matter. Nested pieces of the boat are reached by lengthening a
 * prefix, and `guarded` confines a failure to the piece being read. What is read outside a guard,
 * such as the identity, the levels and the boat's own part counts, fails the whole boat with
 * `record_error`.
 */
#include "saves/legacy/legacy_save.h"

#include "engine/core/log.h"
#include "saves/records/boat_record.h"

namespace kelvara::legacy_save {
namespace {

namespace log = engine::log;

/// The tags of a file that share a prefix.
struct section {
  const tagged_reader& file;
  std::string prefix;

  // Prefixes are joined with no separator, so the underscores belong to the literals:
  // `engine_profile_A`, `_tuning_profile_B_` and `config_fuel` with its `_count` give
  // `engine_profile_A_tuning_profile_B_config_fuel_count`.
  section within(std::string_view more) const { return {file, prefix + std::string{more}}; }

  template <typename Value>
  void operator()(const std::string& name, Value& value) const {
    file.read(prefix + name, value);
  }

  int count(const std::string& name, int most) const {
    const int stored = file.get<int>(prefix + name + "_count");
    // The limit stops a corrupt count from driving a huge loop or running past a fixed list. A
    // negative count passes, and the callers' loops then run zero times.
    if (stored > most) {
      throw record_error{"a count is impossible"};
    }
    return stored;
  }
};

/// Runs a read whose failure spoils only itself; what it read before that stays.
bool guarded(std::string_view complaint, const std::function<void()>& read) {
  // Only `record_error` is absorbed; other exceptions pass on. With an empty complaint the failure
  // is silent, and the caller has just the returned false to go by.
  try {
    read();
    return true;
  } catch (const record_error&) {
    if (!complaint.empty()) {
      log::warning("{}", complaint);
    }
    return false;
  }
}

// Adds the part only once both tags are read and the id is not empty, so a failure leaves the list
// untouched and the same index can be tried under another prefix.
bool append_part(const section& tags, int index, std::vector<part_id>& ids) {
  return guarded("read_part_id Error", [&] {
    part_id part;
    tags(fmt::format("id_{}", index), part.id);
    tags(fmt::format("brand_{}", index), part.brand);
    if (part.id.empty()) {
      throw record_error{"a part has no id"};
    }
    ids.push_back(std::move(part));
  });
}

// The oldest files wrote both lists under the same tags, so a fitted part may not be among the
// bought ones.
void read_parts(const section& tags, std::string_view fitted_prefix, auto& owner,
                std::string_view what) {
  bool shared_tags = false;
  // Neither count is guarded here: a missing one ends an engine's reading before its tuning
  // setups, whereas for the boat's own lists it fails the whole file.
  const int fitted = tags.count("equipped_ids", tags.file.size());
  for (int i = 0; i < fitted; ++i) {
    if (!append_part(tags.within(fitted_prefix), i, owner.equipped_ids)) {
      shared_tags = true;
      // With the prefix `equipped_` and index 2, `equipped_id_2` is tried first, then `id_2`,
      // which is also the tag of the third bought part. An index that fails both ways is dropped.
      append_part(tags, i, owner.equipped_ids);
    }
  }
  const int bought = tags.count("purchase_ids", tags.file.size());
  for (int i = 0; i < bought; ++i) {
    append_part(tags, i, owner.purchase_ids);
  }
  if (shared_tags) {
    log::warning("read_engine_profile error: merging equipped {}.", what);
    owner.merge_equipped_with_purchases();
  }
}

void read_curve(const section& tags, const std::string& name, std::vector<data_point>& curve) {
  const section points = tags.within(name + "_");
  const int count = tags.count(name, most_curve_points);
  for (int i = 0; i < count; ++i) {
    // The point is added before it is read, so an unreadable one still holds its place and later
    // points keep their positions.
    data_point& point = curve.emplace_back();
    guarded("read_data_point Error", [&] {
      points(fmt::format("index_{}", i), point.index);
      points(fmt::format("value_{}", i), point.value);
    });
  }
}

void read_tuning(const section& tags, tuning_profile& tuning) {
  // Guarded apart from the rest, so that a file without this value does not lose its whole tuning
  // setup.
  guarded({}, [&] { tags("dial_in_time", tuning.dial_in_time); });
  const bool whole = guarded("read_tuning_profile Error", [&] {
    tags("prop_pitch", tuning.prop_pitch);
    tags("prop_rake", tuning.prop_rake);
    tags("prop_diameter", tuning.prop_diameter);
    tags("prop_shaft_angle", tuning.prop_shaft_angle);
    tags("rpm_launch", tuning.rpm_launch);
    tags("rpm_shift_light", tuning.rpm_shift_light);
    tags("rpm_rev_limit", tuning.rpm_rev_limit);
    tags("dyno_updated", tuning.dyno_updated);
    tags("max_torque", tuning.max_torque);
    tags("max_horsepower", tuning.max_horsepower);
    tags("max_rpm", tuning.max_rpm);
    // `read_curve` appends, so points already in the setup would otherwise stand ahead of the
    // stored ones.
    tuning.clear();
    read_curve(tags, "config_boost", tuning.config_boost);
    read_curve(tags, "config_fuel", tuning.config_fuel);
    read_curve(tags, "config_nos", tuning.config_nos);
    read_curve(tags, "config_timing", tuning.config_timing);
    read_curve(tags, "config_transmission", tuning.config_transmission);
  });
  // A missing value or a curve count above `most_curve_points` ends here, and the half-read setup
  // falls back to the default tuning. A single bad point does not, since `read_curve` absorbs it.
  if (!whole) {
    tuning.load_default_tuning();
  }
}

void read_engine(const section& tags, engine_profile& setup) {
  guarded("read_engine_profile Error", [&] {
    tags("health", setup.health);
    tags("tuning_profile_index", setup.tuning_profile_index);
    tags("nos_shot_count", setup.nos_shot_count);
    read_parts(tags, "_equipped_", setup, "ids");
    read_tuning(tags.within("_tuning_profile_A_"), setup.tuning_profile_A);
    read_tuning(tags.within("_tuning_profile_B_"), setup.tuning_profile_B);
    read_tuning(tags.within("_tuning_profile_C_"), setup.tuning_profile_C);
  });
}

void read_decal(const section& tags, const std::string& layer, decal_layer& decal) {
  tags("decal_index_" + layer, decal.index);
  tags("decal_color_" + layer, decal.color);
  tags("decal_scale_" + layer, decal.scale);
  tags("decal_offset_" + layer, decal.offset);
}

void read_paint(const section& tags, paint_profile& paint) {
  guarded("read_paint_profile Error", [&] {
    tags("override_colors", paint.override_colors);
    tags("unlocked", paint.unlocked);
    tags("color_primary", paint.color_primary);
    tags("color_secondary", paint.color_secondary);
    tags("color_tertiary", paint.color_tertiary);
    read_decal(tags, "A", paint.decal_A);
    read_decal(tags, "B", paint.decal_B);
  });
}

void read_custom(const section& root, custom_profile& custom) {
  guarded("read_custom_profile Error", [&] {
    const section tags = root.within("custom_");
    tags("flag_id", custom.flag_id);
    tags("name_color", custom.name_color);
    tags("name_font_index", custom.name_font_index);
    tags("flag_equipped", custom.flag_equipped);
    tags("flag_unlocked", custom.flag_unlocked);
    tags("name_unlocked", custom.name_unlocked);
    tags("decal_unlocked", custom.decal_unlocked);
    // The paint tags start from the root, not from `custom_`: the hull's first colour is
    // `paint_hull_color_primary`.
    read_paint(root.within("paint_hull_"), custom.paint_hull);
    read_paint(root.within("paint_seat_"), custom.paint_seat);
    read_paint(root.within("paint_engine_"), custom.paint_engine);
    guarded({}, [&] { tags("name", custom.name); });
  });
}

void read_license_list(const section& root, const std::string& name, std::span<license> list) {
  const int count = root.count(name, static_cast<int>(list.size()));
  for (int i = 0; i < count; ++i) {
    // No underscore follows the index: the stars of the first drag licence are under
    // `license_list_drag_0stars`.
    const section tags = root.within(fmt::format("{}_{}", name, i));
    guarded("read_license Error", [&tags, &permit = list[i]] {
      tags("classification", permit.classification);
      tags("license_type", permit.license_type);
      tags("stars", permit.stars);
      tags("unlocked", permit.unlocked);
      tags("maxed_out", permit.maxed_out);
    });
  }
}

void read_licenses(const section& root, boat_profile& boat) {
  license_group& group = boat.license_group;
  const bool whole = guarded({}, [&] {
    // A missing current licence throws before any list is read, and the fallback below takes over.
    // The switch waits until the lists are filled.
    const auto current = root.file.get<license_type>("license_group_current_license");
    read_license_list(root, "license_list_circuit", group.license_list_circuit);
    read_license_list(root, "license_list_drag", group.license_list_drag);
    read_license_list(root, "license_list_jetsprint", group.license_list_jetsprint);
    group.switch_license(current);
  });
  if (!whole) {
    group.unlock_license(boat.classification);
  }
}

void read_levels(const section& tags, boat_profile& boat) {
  // `level` stands for the whole group: without it the boat keeps its default levels, but with it
  // a missing companion fails the boat. In a damaged file `has` throws for an absent tag, so lost
  // levels are not mistaken for levels never written.
  if (!tags.file.has("level")) {
    log::error("Gotcha");
    return;
  }
  tags("level", boat.level);
  tags("level_prestige", boat.level_prestige);
  tags("level_sponsorship", boat.level_sponsorship);
  tags("level_fuel", boat.level_fuel);
  tags("level_hull", boat.level_hull);
  tags("level_engine", boat.level_engine);
  tags("level_prop", boat.level_prop);
  tags("exp_pool", boat.exp_pool);
  tags("fuel_count", boat.fuel_count);
  tags("fuel_timestamp", boat.fuel_timestamp);
}

}  // namespace

boat_profile legacy_load_boat(const tagged_reader& file,
                              const std::function<void(boat_profile&)>& link) {
  const section tags{file, {}};
  boat_profile boat;
  tags("id", boat.id);
  tags("name", boat.name);
  tags("sale_index", boat.sale_index);
  tags("storage_index", boat.storage_index);
  tags("is_empty", boat.is_empty);
  read_levels(tags, boat);
  tags("engine_profile_index", boat.engine_profile_index);
  tags("engine_profile_unlocks", boat.engine_profile_unlocks);
  tags("tuning_profile_unlocks", boat.tuning_profile_unlocks);
  tags("health_hull", boat.health_hull);
  tags("health_propulsion", boat.health_propulsion);
  tags("time_recent_quarter", boat.time_recent_quarter);
  tags("time_fastest_since_tune", boat.time_fastest_since_tune);
  read_engine(tags.within("engine_profile_A"), boat.engine_profile_A);
  read_engine(tags.within("engine_profile_B"), boat.engine_profile_B);
  read_engine(tags.within("engine_profile_C"), boat.engine_profile_C);
  read_parts(tags, "equipped_", boat, "parts");
  read_custom(tags, boat.custom_profile);
  repair_setup_indexes(boat);
  link(boat);
  // Must follow `link`: the fallback unlocks a licence for `boat.classification`, which is not
  // read from the file.
  read_licenses(tags, boat);
  return boat;
}

}  // namespace kelvara::legacy_save
