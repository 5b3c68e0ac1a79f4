#pragma once

#include <string>

namespace kelvara {

/// Which virtual camera is live. Under `wipeout` none is, which leaves the view to a rig.
enum class camera_type { follow, orbit, utility, dynamic, nose, rival, wipeout };

enum class blend_type { instant, fast, slow };

/// A named way of looking at things.
struct camera_profile {
  std::string id;
  camera_type type = camera_type::orbit;
  /// Where the zoom starts, from 0 (near) to 1 (far).
  float zoom_target = 0;
  /// The stretch between the nearest and the farthest orbits that the zoom covers.
  float min = 0;
  float max = 1;
  /// Shrinks every orbit, for a part much smaller than an engine.
  float scale = 1;
  /// On a screen wider than designed, how far the orbit may close in on its subject: 1.25 narrows
  /// the view by a fifth. A tall subject needs a low one, or the screen's height cuts it off.
  float wide_close_in = 1;
};

inline constexpr float vignette_none = 0;
inline constexpr float vignette_soft = 0.35f;
inline constexpr float vignette_strong = 1;
inline constexpr float vignette_tunnel = 2;

}  // namespace kelvara
