#pragma once

#include <string_view>

namespace kelvara {

/// A boat's racing class. The values are saved; only the four drag classes are raced.
enum class boat_classification {
  drag_pwc,
  drag_elm,
  drag_pro,
  drag_sx,
  jetsprint_grpA,
  jetsprint_super,
  circuit_inshore_modified,
  circuit_inshore_pro,
  circuit_outshore_modified,
  circuit_outshore_pro,
  circuit_unlimited_hydro,
};

constexpr int drag_class_count = 4;

/// What a class is called and what it costs to run.
struct class_traits {
  std::string_view abbreviation;
  float cash_modifier = 1;         ///< Multiplies the cash price of parts.
  float engine_repair_factor = 0;  ///< Share of the hull's price that a full engine repair costs.
  float hull_repair_factor = 0;    ///< The same for the hull, and for the drive.
};

/// A value outside the enumeration gets the defaults above.
class_traits traits_of(boat_classification classification);

}  // namespace kelvara
