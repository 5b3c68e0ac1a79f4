#pragma once

#include <string>

#include "boat_model/license_type.h"

namespace kelvara {

/// How a public room names the licence that it is raced under: the type's name in lower case,
/// "drag_pwc_unlimited" for instance.
std::string match_license_name(license_type type);

}  // namespace kelvara
