#pragma once

#include "framework/prelude.h"

namespace kelvara::engine {
class particle_system;
}

namespace kelvara {

// TODO(assembly)
class splash_emitter : public component {
 public:
  engine::particle_system* ps_explode = nullptr;

  void horn() {}
};

}  // namespace kelvara
