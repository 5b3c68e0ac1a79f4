#pragma once

#include "scenes/stage.h"

namespace kelvara {

/// Makes the root, its managers and the layers that everything else is built in.
stage build_root(scene_object& scene);

void build_camera(stage& stage);

}  // namespace kelvara
