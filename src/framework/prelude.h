#pragma once

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/fwd.h"

// The engine's everyday words, which game code uses without `engine::`.
namespace kelvara {

using engine::color;
using engine::quat;
using engine::vec2;
using engine::vec3;

using engine::component;
using engine::event;
using engine::scene_object;

using engine::end_of_frame;
using engine::fixed_step;
using engine::next_frame;
using engine::real_seconds;
using engine::routine;
using engine::routine_handle;
using engine::seconds;
using engine::until;

namespace log = engine::log;
namespace ui = engine::ui;

}  // namespace kelvara
