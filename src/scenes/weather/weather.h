#pragma once

#include "scenes/stage.h"

namespace kelvara {

/// Builds the sky, the rain, the indoor sun and the lake.
void build_weather(stage& stage);

}  // namespace kelvara
