#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace kelvara::engine {

/// Between sRGB colours and the linear values that light adds up in. Alpha is left as it is.
vec4 to_linear(color srgb);
color from_linear(vec4 linear);

}  // namespace kelvara::engine
