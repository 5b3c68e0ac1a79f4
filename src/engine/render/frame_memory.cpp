/*
 * Compares an interface frame, value by value, with a copy of the last one remembered. The copy is
 * only as true as its caller: remember has to follow each frame that is shown, or repeats answers
 * for an older picture.
 */
#include "engine/render/frame_memory.h"

#include <algorithm>

namespace kelvara::engine {
namespace {

bool same_vertex(const draw_vertex& a, const draw_vertex& b) {
  return a.position == b.position && a.uv == b.uv && a.rgba == b.rgba;
}

}  // namespace

bool frame_memory::repeats(const draw_list& list, ivec2 screen_size, bool world_shown) const {
  // The cheap tests stand first, so long vertex lists are compared only when the rest agrees.
  if (!known_ || world_shown || screen_size != screen_size_ ||
      list.batches.size() != batches_.size() || list.indices != indices_ ||
      !std::ranges::equal(list.vertices, vertices_, same_vertex)) {
    return false;
  }
  return std::ranges::equal(
      list.batches, batches_, [](const draw_batch& now, const shown_batch& then) {
        // A texture can change its pixels behind the same pointer, which only the version reveals.
        const std::uint32_t version = now.texture ? now.texture->version : 0;
        return now.texture == then.picture && version == then.version &&
               now.first_index == then.first_index && now.index_count == then.index_count;
      });
}

void frame_memory::remember(const draw_list& list, ivec2 screen_size, bool world_shown) {
  // A 3D picture is never taken as still, so nothing of such a frame need be kept.
  known_ = !world_shown;
  screen_size_ = screen_size;
  // Clearing ahead of the early return also lets go of the textures held for the previous frame.
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  if (!known_) {
    return;
  }
  vertices_ = list.vertices;
  indices_ = list.indices;
  for (const draw_batch& batch : list.batches) {
    batches_.push_back({batch.texture, batch.texture ? batch.texture->version : 0,
                        batch.first_index, batch.index_count});
  }
}

}  // namespace kelvara::engine
