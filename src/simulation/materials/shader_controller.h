#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace kelvara::engine {
class material;
}

namespace kelvara {

class shader_group;
struct part;
enum class machine_part_type;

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

/// Gives the first slot of one model of a part the bare metal that its brand names. False where it
/// names none for that model: the paint colours that slot.
bool show_finish(const shader_controller& model, const part* fitted, machine_part_type type);

}  // namespace kelvara
