#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "boat_model/engine_type.h"
#include "framework/prelude.h"
#include "simulation/boat/machine_part_group.h"

namespace kelvara {

class engine_motion;
class engine_profile;
struct paint_profile;
struct part;

/// The 3D engine of one layout, assembled from the models of the parts that a setup has fitted.
class engine_model : public component {
 public:
  kelvara::engine_type engine_type = engine_type::v8;
  engine_motion* motion = nullptr;
  float scale = 1;
  float rpm = 0;  ///< How fast the insides are shown turning.
  scene_object* transmission_pivot = nullptr;

  std::vector<machine_part_group> part_group_list;  ///< One for every engine part type.
  part_group_map part_group_dictionary;
  /// A second set of slots, in which the shop shows `buffer_part_list`.
  part_group_map buffer_part_group_dictionary;
  std::vector<const part*> buffer_part_list;

  /// Also sorts the piston pivots by the digit that ends each name: the pivots, rods and piston
  /// models are then matched up by index, one cylinder each.
  void load_metadata();
  /// Negative, zero or positive as the digit that ends `a`'s name is below, equal to or above
  /// the one that ends `b`'s. A name that ends in no digit counts as 0.
  static int CompareByPostfix(const scene_object& a, const scene_object& b);
  /// Shows a setup, whose layout becomes this model's.
  void load(engine_profile& data, bool load_internal_parts);
  void unload();
  /// Unloads the engine and gives it back to its pool.
  void release();
  /// Binds the outer parts to a paint; the caller then updates the paint.
  void load_materials(paint_profile& paint);
  void update_scale();
  void set_rpm(float value) { rpm = value; }

  // See-through views.
  void rendering_transparent();
  /// Leaves only "block", "head", "intake", "exhaust" or "dyno" solid.
  void rendering_isolate(std::string_view category);
  /// Makes one slot solid and leaves the others as they are.
  void rendering_isolate(machine_part_type type);
  void rendering_restore();
  void rendering_flush();

 private:
  void fade(machine_part_type type, float alpha);

  std::vector<machine_part_group> buffer_groups_;
  /// The fitted part of each slot, for the finish that its brand may name.
  std::map<machine_part_type, const part*> fitted_;
};

}  // namespace kelvara
