#pragma once

#include <string_view>

#include "framework/prelude.h"

namespace kelvara {

// TODO(cockpit)
class zu_weather : public component {
 public:
  void load_metadata() {}
  void set_weather(std::string_view /*profile*/) {}
};

}  // namespace kelvara
