#pragma once

#include "scenes/stage.h"

namespace kelvara {

/// Builds the lobby's pages, from the choice of one player or two to the wait for the rival.
void build_lobby(stage& stage);

}  // namespace kelvara
