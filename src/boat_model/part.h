#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boat_model/engine_type.h"
#include "boat_model/machine_part_type.h"
#include "boat_model/payout.h"
#include "engine/core/color.h"

namespace kelvara {

class machine_part;
struct metadata_part_bundle;

/// One statistic of a part.
struct stat {
  std::string id;
  float value = 0;      ///< 0 to 1: how full the shop's gauge is.
  float sub_value = 0;  ///< What a full gauge is worth.

  float weighted() const { return value * sub_value; }
};

/// One 3D model of a part.
struct machine_part_data {
  std::string machine_part_id;  ///< The model's name, "<group>/<name>".
  machine_part_type type = machine_part_type::hull;
  kelvara::machine_part* machine_part = nullptr;  ///< Its pooled template, once linked.
};

/// The models of a part for one engine layout.
struct machine_part_bundle {
  std::string config_type;  ///< "v6", "v8", or "shared" for models that suit every layout.
  std::vector<machine_part_data> machine_parts;
};

/// The bare metal of a brand's part where it differs from the paint: bronze, aluminium, stainless.
struct part_finish {
  engine::color tint;
  float metallic = 1;
  float roughness = 0.3f;
  /// The models that show it; all of the part's when empty.
  std::vector<machine_part_type> models;
};

/// One brand's version of a catalogue item.
struct part {
  std::string id;  ///< The brand.
  std::string title;
  std::string description;
  std::vector<machine_part_bundle> bundle;
  std::vector<kelvara::stat> stat_list;
  bool top_part = false;  ///< The shop gives it a badge.
  /// The look of its models' first slot, in place of the paint that would colour it.
  std::optional<part_finish> finish;
  kelvara::payout payout;
  const metadata_part_bundle* metadata = nullptr;  ///< The bundle that lists this part.

  /// The reference under which a boat saves this part.
  part_id get_id() const;
  const kelvara::stat* get_stat(std::string_view stat_id) const;

  /// The models that this part shows on an engine of the given layout.
  std::vector<const machine_part_data*> get_bundle(engine_type layout) const;
  const machine_part_data* get_machine_part(machine_part_type type, engine_type layout) const;
};

}  // namespace kelvara
