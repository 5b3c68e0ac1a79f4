#pragma once

#include "engine/render/effects/world_mesh.h"

namespace kelvara::engine {

/// The ring of white water where a hull meets the lake: a band of foam that hugs the hull's
/// outline at the waterline, thick against the hull and fraying into the lake. Its object stands
/// at the middle of the transom at the water's height; the hull runs towards `bow`.
class waterline_foam : public world_mesh {
 public:
  vec3 bow{0, 0, 1};  ///< in the world, level
  float length = 6;   ///< metres from the transom to the bow
  float beam = 2;     ///< metres across the hull
  /// The share of the length that is in the water, from the transom: a planing hull lifts its
  /// bow out and runs on its last few metres.
  float wetted = 1;
  float band = 0.5f;      ///< metres out from the hull over which the foam thins to nothing
  float strength = 0.6f;  ///< from 0 to 1
  float height = 0.04f;   ///< above the water

  /// How far out from the track the hull's side is at `metres` forward of the transom.
  float half_beam_at(float metres) const;

 protected:
  bool idle() const override { return strength <= 0 || wetted <= 0; }
  material make_material() const override;
  void set_up(mesh_renderer& renderer) const override;
  void build(mesh& shape, const viewpoint& view) override;
};

}  // namespace kelvara::engine
