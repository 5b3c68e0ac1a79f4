#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "boat_model/part.h"

namespace kelvara {

/// One item of the catalogue, such as the pistons or the twin turbo, in all of its brands.
struct metadata_part_bundle {
  std::string name;                        ///< What a `part_id` calls its `id`.
  std::string category_id;                 ///< The shop row that lists it.
  std::vector<std::string> remove_bundle;  ///< Bundles that cannot stay fitted beside this one.
  std::string description;                 ///< Shown for a brand that has none of its own.
  int sort_id = 0;                         ///< Order within the category.
  std::vector<part> parts;

  const part* get_part(std::string_view brand) const;
  bool removes(std::string_view bundle_name) const;

  /// Whether its parts belong to an engine setup and not to the boat.
  bool is_engine_part() const { return name.find("engine") != std::string::npos; }
};

}  // namespace kelvara
