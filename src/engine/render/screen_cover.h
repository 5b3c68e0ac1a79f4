#pragma once

#include <optional>
#include <unordered_map>

#include "engine/render/draw_list.h"

namespace kelvara::engine {

/// Finds where a frame's interface hides the whole screen, so that nothing beneath that point,
/// the 3D picture included, need be drawn. A full-screen backdrop hides the world behind most
/// menus; shading it anyway would cost as much as a race does.
class screen_cover {
 public:
  /// The last batch that is an opaque picture over all of `screen_size` in pixels, drawn opaque.
  /// None when something beneath the interface still shows.
  std::optional<std::size_t> last_covering(const draw_list& list, vec2 screen_size);

  /// Every texel has full alpha; so has no picture at all, which is drawn white. Remembered per
  /// texture and version, since it takes a pass over the pixels; pictures that are no longer in use
  /// are forgotten.
  bool is_opaque(const std::shared_ptr<const texture>& picture);

 private:
  struct seen {
    std::weak_ptr<const texture> picture;
    std::uint32_t version = 0;
    bool opaque = false;
  };

  std::unordered_map<const texture*, seen> seen_;
};

}  // namespace kelvara::engine
