#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace kelvara::engine {
class material;
}

namespace kelvara {

class shader_group;

/// Owns the material copies that the instances of one model share on one boat or engine, so that
/// paint and fades never reach the model itself.
class shader_controller {
 public:
  // By slot number.
  std::vector<std::shared_ptr<engine::material>> local_materials;
  std::vector<std::shared_ptr<engine::material>> local_materials_transparent;
  std::vector<shader_group*> shader_groups;

  /// Starts afresh with copies of this instance's materials.
  void load(shader_group& data);
  /// Shares the copies with one more instance of the same model.
  void assign(shader_group& data);
  void flush();

  /// At once. Exactly 1 shows the opaque copies, anything else the see-through ones.
  void fade_to_alpha(float alpha);
  void scroll_texture(engine::vec2 value);
  void enable_rendering();
  void disable_rendering();
};

}  // namespace kelvara
