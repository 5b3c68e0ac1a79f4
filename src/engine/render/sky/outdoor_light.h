#pragma once

#include "engine/render/environment.h"
#include "engine/render/sky/sky_look.h"
#include "engine/render/texture.h"

namespace kelvara::engine {

/// What is seen from the middle of a lake: the sky with its clouds (which may be null), a band of
/// shore in that linear colour, and the water below.
std::shared_ptr<const environment> outdoor_light(const sky_look& look,
                                                 std::shared_ptr<const texture> clouds, vec3 shore);

}  // namespace kelvara::engine
