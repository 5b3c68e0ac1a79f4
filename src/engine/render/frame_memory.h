#pragma once

#include <memory>
#include <vector>

#include "engine/render/draw_list.h"

namespace kelvara::engine {

/// Remembers what the window shows, so that a frame which would show the same picture again need
/// not be drawn: on a still menu the graphics driver then rests. A 3D picture on screen always
/// counts as new, since water and sky move with time.
class frame_memory {
 public:
  /// Whether a frame with this interface, at this size and with the 3D picture beneath it or not,
  /// would show just what the window already shows.
  bool repeats(const draw_list& list, ivec2 screen_size, bool world_shown) const;
  /// The window now shows that frame.
  void remember(const draw_list& list, ivec2 screen_size, bool world_shown);
  /// The window's picture is lost or out of date, so the next frame is drawn whatever it holds.
  void forget() { known_ = false; }

 private:
  struct shown_batch {
    /// Held, so that no other picture can take its address while it is remembered.
    std::shared_ptr<const texture> picture;
    std::uint32_t version = 0;
    std::uint32_t first_index = 0;
    std::uint32_t index_count = 0;
  };

  bool known_ = false;
  ivec2 screen_size_{0, 0};
  std::vector<draw_vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<shown_batch> batches_;
};

}  // namespace kelvara::engine
