#pragma once

#include <map>
#include <string>
#include <vector>

#include <filament/Material.h>

#include "engine/render/filament/handle.h"
#include "engine/render/material.h"

namespace kelvara::engine::gpu {

/// A compiled shader and the parameters that it takes from a material.
struct shader {
  struct parameter {
    filament::Material::ParameterInfo declared;
    std::string material_name;
  };

  handle<filament::Material> program;
  std::vector<parameter> numbers;
  std::vector<parameter> textures;
};

/// Loads each shader when it is first asked for.
class shader_library {
 public:
  explicit shader_library(filament::Engine& engine) : engine_{engine} {}

  /// An unknown name logs an error and gives the unlit shader.
  const shader& get(std::string_view name, blend_mode blend = blend_mode::opaque);
  /// The cheapest shader that shows all of `look`.
  const shader& choose_for(const material& look);

 private:
  shader load(std::string_view name, blend_mode blend);

  filament::Engine& engine_;
  std::map<std::pair<std::string, blend_mode>, shader> loaded_;
};

}  // namespace kelvara::engine::gpu
