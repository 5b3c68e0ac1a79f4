#pragma once

#include "framework/prelude.h"

namespace kelvara {

class boat_profile;

/// A badge that says how likely the engine is to blow on a run.
class engine_failure_display : public component {
 public:
  void load_metadata(const boat_profile& profile);

  ui::label* value = nullptr;
};

}  // namespace kelvara
