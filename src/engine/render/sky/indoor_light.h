#pragma once

#include "engine/render/environment.h"

namespace kelvara::engine {

enum class indoor_kind {
  /// Rows of tubes over warm walls, and an open door towards +z.
  workshop,
  /// Big soft boxes in a dim room, with a cyan and an orange rim.
  studio,
  /// Nearly black, with one sun and a blue glow.
  space,
};

/// An image-based light for `render_settings::environment` that gives chrome and paint something
/// to reflect. A world makes each only once.
std::shared_ptr<const environment> indoor_light(indoor_kind kind);

}  // namespace kelvara::engine
