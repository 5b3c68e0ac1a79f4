#pragma once

// Every widget, for code that builds screens. Code that only holds widgets should include fwd.h.

#include "engine/ui/canvas.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/color_picker.h"
#include "engine/ui/widgets/drawing.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/line_chart.h"
#include "engine/ui/widgets/scroll_view.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/toggle.h"
