#pragma once

#include "framework/prelude.h"

namespace kelvara {

class zu_playfab;

/// A developer's check of the statistics: posts a made-up fastest time at every sign-in while it
/// exists. No shipped scene holds one.
class test_stat_update : public component {
 public:
  zu_playfab* playfab = nullptr;

  void on_start() override;
};

}  // namespace kelvara
