#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace kelvara::engine {

/// A flag's cloth. Its hoist hangs down from the object's origin and it flies along -z, until
/// gravity, the wind and the object's own motion say otherwise. It starts afresh when enabled.
class cloth : public component {
 public:
  /// `size` is fly by hoist; `nodes` counts the grid's points the same way.
  explicit cloth(vec2 size = {0.6f, 0.4f}, ivec2 nodes = {10, 6});
  ~cloth() override;

  /// The wind, in world space and metres per second squared.
  vec3 external_acceleration;

  /// Raised each frame in which the points have moved.
  event<> on_moved;

  // One side of the cloth as a mesh in the object's space; uv (0, 0) is the top of the hoist.
  const std::vector<vec3>& positions() const { return positions_; }
  const std::vector<vec3>& normals() const { return normals_; }
  const std::vector<vec2>& uvs() const { return uvs_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

  void on_enable() override;
  void on_late_update() override;

 private:
  struct simulation;

  vec3 flat_position(vec2 uv) const { return {0, -uv.y * size_.y, -uv.x * size_.x}; }
  vec3 wind(float seconds);
  void step(vec3 local_wind, vec3 local_gravity);
  void read_back();

  vec2 size_;
  ivec2 nodes_;
  std::vector<vec3> positions_;
  std::vector<vec3> normals_;
  std::vector<vec2> uvs_;
  std::vector<std::uint32_t> indices_;
  std::unique_ptr<simulation> simulation_;
  vec3 last_position_;
  float owed_seconds_ = 0;
  float flutter_phase_ = 0;
};

}  // namespace kelvara::engine
