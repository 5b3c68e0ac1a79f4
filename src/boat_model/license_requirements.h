#pragma once

#include <string>
#include <vector>

#include "boat_model/license_type.h"
#include "boat_model/part_id.h"

namespace kelvara {

/// What a racing licence asks of an engine. An empty list asks for nothing.
struct license_requirements {
  std::string rules;                           ///< As shown to the player.
  std::vector<std::string> part_restrictions;  ///< Bundles that must not be fitted.
  std::vector<part_id> engine_requirements;    ///< One of these configurations must be fitted.
  std::vector<part_id> fuel_requirements;      ///< One of these fuels must be fitted.
};

const license_requirements& requirements_of(license_type type);

}  // namespace kelvara
