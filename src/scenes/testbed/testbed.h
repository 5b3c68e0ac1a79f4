#pragma once

#include "scenes/stage.h"

namespace kelvara {

/// Builds the network test scene on the garage's floor, and the developer's way into it. Built
/// only with `--developer`: nothing else in the game opens it.
void build_testbed(stage& stage);

}  // namespace kelvara
