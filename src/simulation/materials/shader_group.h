#pragma once

#include <memory>
#include <vector>

#include "framework/prelude.h"

namespace kelvara::engine {
class material;
class mesh_renderer;
}  // namespace kelvara::engine

namespace kelvara {

/// One paintable material slot of a part model.
struct material_group {
  /// A place where the slot's material is drawn.
  struct surface {
    engine::mesh_renderer* renderer = nullptr;
    std::size_t index = 0;
  };

  std::vector<surface> surfaces;
  /// As the model was made. Every instance shares it, so it is only ever copied.
  std::shared_ptr<const engine::material> material;
  /// The copy that the surfaces show now.
  std::shared_ptr<engine::material> local_material;

  std::shared_ptr<engine::material> generate_material() const;
  std::shared_ptr<engine::material> generate_transparent_material() const;
  void assign_material(const std::shared_ptr<engine::material>& copy);
  /// Gives the shown copy the model's own colour back.
  void update() const;
};

/// The material slots of the part model that it is added to: slot N is the material "slotN".
class shader_group : public component {
 public:
  std::vector<material_group> materials;

  void restore_colors() const;
  void enable_rendering() const { set_rendering(true); }
  void disable_rendering() const { set_rendering(false); }

  void on_attach() override;

 private:
  void set_rendering(bool shown) const;

  std::vector<engine::mesh_renderer*> renderers_;  // without those of models mounted on this one
};

}  // namespace kelvara
