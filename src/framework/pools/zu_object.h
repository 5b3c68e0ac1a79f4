#pragma once

#include <string_view>

#include "framework/prelude.h"

namespace kelvara {

// TODO(lead)
class zu_object : public component {
 public:
  void explode(std::string_view /*id*/, int /*count*/, vec3 /*position*/) {}
  void scale_particle(std::string_view /*id*/, float /*value*/) {}
};

}  // namespace kelvara
