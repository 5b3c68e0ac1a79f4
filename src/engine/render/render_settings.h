#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/system.h"
#include "engine/render/environment.h"

namespace kelvara::engine {

/// What a quality level decides by itself; the rest of `render_settings` is set one by one.
struct quality_level {
  std::string_view name;
  int shadow_map_size;    // 0 for no shadows
  float shadow_distance;  // metres from the camera
  int msaa_samples;
};

inline constexpr std::array<quality_level, 5> quality_levels{{
    {"LOW", 0, 0, 4},
    {"MEDIUM", 1024, 20, 4},
    {"HIGH", 1024, 35, 4},
    {"ULTRA", 2048, 50, 4},
    {"EXTREME", 4096, 80, 8},
}};

struct fog_settings {
  bool enabled = true;
  engine::color color = colors::white;
  /// Per metre: a thing at distance d keeps exp(-density * d) of its own colour.
  float density = 0;
  /// More density, which the weather adds to that of the place.
  float haze = 0;
};

/// How the whole picture is lit and finished: `the<render_settings>()`.
struct render_settings : system {
  /// The image-based light; a dim grey when there is none.
  std::shared_ptr<const engine::environment> environment;
  float environment_intensity = 1;
  fog_settings fog;
  /// Multiplies all light, and the fog; unlit and glowing surfaces keep their brightness.
  float exposure = 1;

  /// 0 is none, 1 is plain to see and 2 is heavy.
  float vignette = 0;
  bool bloom = false;
  bool ambient_occlusion = false;
  bool fxaa = false;
  bool msaa = false;
  /// Our own edge filter, run on the 3D picture at its own size before it is stretched over the
  /// window: on a software renderer it costs a few percent of a frame (docs/ARCHITECTURE.md).
  bool smooth_edges = false;

  /// An index into `quality_levels`.
  int quality = 1;
  /// The size of the 3D picture as a share of the window's, over which it is stretched.
  float render_scale = 1;

  const quality_level& current_quality() const {
    const int last = static_cast<int>(quality_levels.size()) - 1;
    return quality_levels[static_cast<std::size_t>(std::clamp(quality, 0, last))];
  }
};

}  // namespace kelvara::engine
