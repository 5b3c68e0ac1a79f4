#pragma once

#include <vector>

#include "framework/prelude.h"

namespace kelvara {

class license_viewer;

/// The current boat's licences of all three kinds, to switch between or to test for. It opens on
/// the choice of kind; choosing one shows that kind's licences alone.
class menu_license : public component {
 public:
  void load_metadata();

  void toggle_drag();
  void toggle_jetsprint();
  void toggle_circuit();

  scene_object* group_type = nullptr;
  scene_object* group_drag = nullptr;
  scene_object* group_jetsprint = nullptr;
  scene_object* group_circuit = nullptr;
  // Tiles in the order of the boat's lists.
  std::vector<license_viewer*> license_drag;
  std::vector<license_viewer*> license_jetsprint;
  std::vector<license_viewer*> license_circuit;

 private:
  void show_only(scene_object* group);
};

}  // namespace kelvara
