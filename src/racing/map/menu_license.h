#pragma once

#include <vector>

#include "framework/prelude.h"

namespace kelvara {

class license_viewer;

/// The current boat's drag licences, to switch between or to test for.
class menu_license : public component {
 public:
  void load_metadata();

  /// In the order of the boat's list.
  std::vector<license_viewer*> license_drag;
};

}  // namespace kelvara
