#pragma once

#include <string_view>

#include "framework/prelude.h"

namespace kelvara {

// TODO(lead)
class zu_audio : public component {
 public:
  void Play(std::string_view /*name*/, float /*pitch*/, float /*volume*/) {}
};

}  // namespace kelvara
