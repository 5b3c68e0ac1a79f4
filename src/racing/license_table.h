/*
 * Maps each licence type to its boat classification and to whether it is the classified variant,
 * in a table built at compile time. The table is meant to be walked or searched by `type`; the
 * order of its rows carries meaning, so a new row must not disturb the existing sequence.
 */
#pragma once

#include <array>

#include "boat_model/boat_classification.h"
#include "boat_model/license_type.h"

namespace kelvara {

/// What one type of licence stands for.
struct license_kind {
  license_type type;
  // Shared by the unlimited and classified rows of the same class, so it does not identify a row
  // by itself.
  boat_classification classification;
  // False for the unlimited variant.
  bool classified;
};

/// Every licence, in the order in which a boat lists and saves them.
constexpr auto license_table = [] {
  using enum boat_classification;
  using type = license_type;
  // The array size follows from the rows. They come in pairs, unlimited before classified, except
  // the last: `circuit_unlimited_hydro` has no classified partner, so code must not assume two
  // rows per classification.
  return std::to_array<license_kind>({
      {type::drag_PWC_unlimited, drag_pwc, false},
      {type::drag_PWC_classified, drag_pwc, true},
      {type::drag_ELM_unlimited, drag_elm, false},
      {type::drag_ELM_classified, drag_elm, true},
      {type::drag_PRO_unlimited, drag_pro, false},
      {type::drag_PRO_classified, drag_pro, true},
      {type::drag_SX_unlimited, drag_sx, false},
      {type::drag_SX_classified, drag_sx, true},
      {type::jetsprint_grpA_unlimited, jetsprint_grpA, false},
      {type::jetsprint_grpA_classified, jetsprint_grpA, true},
      {type::jetsprint_super_unlimited, jetsprint_super, false},
      {type::jetsprint_super_classified, jetsprint_super, true},
      {type::circuit_inshore_modified_unlimited, circuit_inshore_modified, false},
      {type::circuit_inshore_modified_classified, circuit_inshore_modified, true},
      {type::circuit_inshore_pro_unlimited, circuit_inshore_pro, false},
      {type::circuit_inshore_pro_classified, circuit_inshore_pro, true},
      {type::circuit_outshore_modified_unlimited, circuit_outshore_modified, false},
      {type::circuit_outshore_modified_classified, circuit_outshore_modified, true},
      {type::circuit_outshore_pro_unlimited, circuit_outshore_pro, false},
      {type::circuit_outshore_pro_classified, circuit_outshore_pro, true},
      {type::circuit_unlimited_hydro, circuit_unlimited_hydro, false},
  });
}();

}  // namespace kelvara
