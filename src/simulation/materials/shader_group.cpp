/*
 * Finds the paintable slots of a model by material name and lets copies be drawn in their place.
 * On attaching, each renderer's materials are scanned and every match is noted as a renderer and
 * an index. Assigning a copy later writes it to all the noted places, without another scan.
 */
#include "simulation/materials/shader_group.h"

#include <charconv>
#include <optional>

#include "engine/render/mesh_renderer.h"

namespace kelvara {
namespace {

// Reading stops at the first character that is no digit: "slot12" and "slot12_red" both give 12,
// while a bare "slot" gives nothing.
std::optional<std::size_t> slot_number(std::string_view material_name) {
  constexpr std::string_view prefix = "slot";
  if (!material_name.starts_with(prefix)) {
    return std::nullopt;
  }
  const std::string_view digits = material_name.substr(prefix.size());
  std::size_t number = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return result.ec == std::errc{} ? std::optional{number} : std::nullopt;
}

}  // namespace

// A slot number that no surface uses still yields a default material, which keeps the list of
// copies in step with the slot numbers.
std::shared_ptr<engine::material> material_group::generate_material() const {
  return material ? std::make_shared<engine::material>(*material)
                  : std::make_shared<engine::material>();
}

std::shared_ptr<engine::material> material_group::generate_transparent_material() const {
  auto copy = generate_material();
  copy->blend = engine::blend_mode::transparent;
  return copy;
}

void material_group::assign_material(const std::shared_ptr<engine::material>& copy) {
  local_material = copy;
  for (const surface& place : surfaces) {
    place.renderer->materials[place.index] = copy;
  }
}

void material_group::update() const {
  if (material && local_material) {
    local_material->set_main_color(material->main_color());
  }
}

void shader_group::on_attach() {
  renderers_ = object().all_in_children<engine::mesh_renderer>();
  for (engine::mesh_renderer* renderer : renderers_) {
    for (std::size_t index = 0; index < renderer->materials.size(); ++index) {
      const auto& look = renderer->materials[index];
      const auto number = look ? slot_number(look->name) : std::nullopt;
      if (!number) {
        continue;
      }
      // Grows the list but never shrinks it. If "slot3" comes first, the size becomes 4 and slots
      // 0 to 2 wait without a material.
      materials.resize(std::max(materials.size(), *number + 1));
      materials[*number].material = look;
      materials[*number].surfaces.push_back({renderer, index});
    }
  }
}

void shader_group::restore_colors() const {
  for (const material_group& slot : materials) {
    slot.update();
  }
}

void shader_group::set_rendering(bool shown) const {
  for (engine::mesh_renderer* renderer : renderers_) {
    renderer->set_enabled(shown);
  }
}

}  // namespace kelvara
