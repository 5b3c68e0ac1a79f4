/*
 * Converts between slots and their names through one table, using a slot's numeric value as its
 * index.
 */
#include "boat_model/machine_part_type.h"

#include <algorithm>
#include <array>

namespace kelvara {
namespace {

// The order must match `machine_part_type` exactly. A name in the wrong place still compiles but
// shifts the meaning of data files, and one left out leaves an empty name at the end.
constexpr std::array<std::string_view, machine_part_type_count> slot_names{
    "hull",
    "cabin",
    "propulsion",
    "propulsion_twin",
    "propeller",
    "seat",
    "block",
    "valve",
    "lobe",
    "camshaft",
    "camshaft_cap",
    "camshaft_fastener",
    "spark_plug",
    "crank",
    "flywheel",
    "head",
    "auxillary_head",
    "cylinder_head_left",
    "cylinder_head_right",
    "cylinder_head_cap",
    "oil_pan",
    "piston",
    "rod",
    "exhaust_single_left",
    "exhaust_single_right",
    "exhaust_combined_left",
    "exhaust_combined_right",
    "turbocharger",
    "turbocharger_twin_left",
    "turbocharger_twin_right",
    "turbo_receiver",
    "turbo_receiver_twin",
    "turbo_single_exhaust_left",
    "turbo_single_exhaust_right",
    "turbo_twin_exhaust_left",
    "turbo_twin_exhaust_right",
    "turbo_single_intake",
    "turbo_twin_intake",
    "supercharger",
    "intercooler",
    "ram",
    "belt_crank",
    "belt_camshaft_L",
    "belt_camshaft_R",
};

}  // namespace

std::string_view to_string(machine_part_type type) {
  // A value outside the enumeration makes `at` throw `std::out_of_range`.
  return slot_names.at(static_cast<std::size_t>(type));
}

// The match is exact, including case. "block" is found at index 6 and becomes `block`; an unknown
// name gives an empty optional.
std::optional<machine_part_type> parse_machine_part_type(std::string_view name) {
  const auto found = std::ranges::find(slot_names, name);
  if (found == slot_names.end()) {
    return std::nullopt;
  }
  return static_cast<machine_part_type>(found - slot_names.begin());
}

}  // namespace kelvara
