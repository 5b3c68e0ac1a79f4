#pragma once

#include "engine/ui/element.h"

namespace kelvara::testing {

/// A screen that shows each of the theme's controls, leaving its middle clear for a 3D scene.
engine::ui::element& build_controls_gallery(engine::ui::parent canvas);
/// A page that shows its lists, tiles, chart and picker, with a hidden "dialog".
engine::ui::element& build_lists_gallery(engine::ui::parent canvas);

}  // namespace kelvara::testing
