/*
 * Looks up a licence's room name in a table indexed by the enum's numeric value.
 */
#include "online/match/match_license.h"

#include <array>
#include <string_view>

namespace kelvara {
namespace {

// In the order of `license_type`.
constexpr std::array<std::string_view, 21> names{
    "drag_pwc_unlimited",
    "drag_elm_unlimited",
    "drag_pro_unlimited",
    "drag_sx_unlimited",
    "drag_pwc_classified",
    "drag_elm_classified",
    "drag_pro_classified",
    "drag_sx_classified",
    "jetsprint_grpa_unlimited",
    "jetsprint_super_unlimited",
    "jetsprint_grpa_classified",
    "jetsprint_super_classified",
    "circuit_inshore_modified_unlimited",
    "circuit_inshore_pro_unlimited",
    "circuit_inshore_modified_classified",
    "circuit_inshore_pro_classified",
    "circuit_outshore_modified_unlimited",
    "circuit_outshore_pro_unlimited",
    "circuit_outshore_modified_classified",
    "circuit_outshore_pro_classified",
    "circuit_unlimited_hydro",
};
// The last type has the value 20, so the table needs 21 places. Only the size is checked, not the
// order: a type added in the middle needs its name at the same position.
static_assert(names.size() == static_cast<std::size_t>(license_type::circuit_unlimited_hydro) + 1);

}  // namespace

std::string match_license_name(license_type type) {
  // at() throws for a value outside the table instead of reading past its end.
  return std::string{names.at(static_cast<std::size_t>(type))};
}

}  // namespace kelvara
