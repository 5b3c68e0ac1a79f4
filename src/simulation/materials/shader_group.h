#pragma once

#include <memory>
#include <vector>

#include "framework/prelude.h"

namespace kelvara::engine {
class material;
}

namespace kelvara {

// TODO(assembly)
struct material_group {
  std::shared_ptr<engine::material> local_material;
};

// TODO(assembly)
class shader_group : public component {
 public:
  std::vector<material_group> materials;
};

}  // namespace kelvara
