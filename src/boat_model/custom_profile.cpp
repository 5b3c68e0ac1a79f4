/*
 * Prices the cosmetic features that an edited boat adds and copies its edits into the saved looks,
 * with an unlock flag guarding each feature. calculate_profile_price compares the edited copy with
 * the saved profile, while merge_changes looks only at the flags of the profile it is called on.
 * Those flags must be set before the merge, or the edits to a newly bought feature are dropped.
 */
#include "boat_model/custom_profile.h"

namespace kelvara {
namespace {

constexpr int small_job_gems = 10;
constexpr int large_job_gems = 35;

/// The paint stays bound to the materials it had: the edited copy's are another boat's.
void take_colors(paint_profile& paint, const paint_profile& changes) {
  paint.override_colors = changes.override_colors;
  paint.color_primary = changes.color_primary;
  paint.color_secondary = changes.color_secondary;
  paint.color_tertiary = changes.color_tertiary;
}

}  // namespace

font_name custom_profile::get_font() const {
  const bool exists = name_font_index >= 0 && name_font_index < font_name_count;
  return exists ? static_cast<font_name>(name_font_index) : font_name::gunship;
}

// A feature that both profiles own costs nothing, and one that only the saved profile owns gives
// no refund. Adding the name and the flag costs 10 + 35 = 45 gems.
int custom_profile::calculate_profile_price(const custom_profile& saved) const {
  const auto charge = [](bool wanted, bool owned, int gems) { return wanted && !owned ? gems : 0; };
  return charge(name_unlocked, saved.name_unlocked, small_job_gems) +
         charge(flag_unlocked, saved.flag_unlocked, large_job_gems) +
         charge(decal_unlocked, saved.decal_unlocked, large_job_gems) +
         charge(paint_seat.unlocked, saved.paint_seat.unlocked, small_job_gems) +
         charge(paint_engine.unlocked, saved.paint_engine.unlocked, large_job_gems) +
         charge(paint_hull.unlocked, saved.paint_hull.unlocked, large_job_gems);
}

void custom_profile::merge_changes(const custom_profile& changes) {
  if (name_unlocked) {
    name = changes.name;
    name_color = changes.name_color;
    name_font_index = changes.name_font_index;
  }
  if (flag_unlocked) {
    flag_id = changes.flag_id;
    flag_equipped = changes.flag_equipped;
  }
  if (paint_seat.unlocked) {
    take_colors(paint_seat, changes.paint_seat);
    paint_seat.copy_decals(changes.paint_seat);
  }
  if (paint_engine.unlocked) {
    take_colors(paint_engine, changes.paint_engine);
    paint_engine.copy_decals(changes.paint_engine);
  }
  // The hull answers to two flags: its colours follow paint_hull.unlocked and its decals follow
  // decal_unlocked, so either can change without the other.
  if (paint_hull.unlocked) {
    take_colors(paint_hull, changes.paint_hull);
  }
  if (decal_unlocked) {
    paint_hull.copy_decals(changes.paint_hull);
  }
}

void custom_profile::clear() {
  name_labels.clear();
  paint_hull.clear();
  paint_seat.clear();
  paint_engine.clear();
}

}  // namespace kelvara
