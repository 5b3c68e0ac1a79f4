#pragma once

#include "engine/core/color.h"
#include "engine/render/effects/world_mesh.h"

namespace kelvara::engine {

/// The glare around a bright light at its object. Switch it with `set_enabled`.
class lens_flare : public world_mesh {
 public:
  engine::color color = colors::white;
  float brightness = 1;
  /// Metres across. A distant lamp's glare shrinks more slowly than the lamp does.
  float size = 3;
  /// The light is a sun that shines along the object's forward axis. Its glare has a fixed size,
  /// and it throws a row of reflections across the picture.
  bool directional = false;

 protected:
  bool idle() const override { return brightness <= 0; }
  material make_material() const override;
  void set_up(mesh_renderer& renderer) const override;
  void build(mesh& shape, const viewpoint& view) override;

 private:
  void build_lamp(mesh& shape, const viewpoint& view, vec4 light) const;
  void build_sun(mesh& shape, const viewpoint& view, vec4 light) const;
};

}  // namespace kelvara::engine
