#pragma once

#include "framework/prelude.h"

namespace kelvara {

class zu_audio;
class zu_object;

// TODO(lead)
class zu : public component {
 public:
  static inline zu* core = nullptr;

  zu_audio* audio = nullptr;
  zu_object* objects = nullptr;
};

}  // namespace kelvara
