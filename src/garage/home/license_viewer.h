#pragma once

#include <vector>

#include "engine/ui/fwd.h"
#include "framework/prelude.h"

namespace kelvara {

class engine_profile;
struct license;

/// The tile of one racing licence of the current boat.
class license_viewer : public component {
 public:
  /// In the garage's menu the tile leads to the other licences; elsewhere it offers this one.
  void load_metadata(kelvara::license& data, bool is_garage_menu);

  void toggle_view_rules();
  void toggle_change();
  void toggle_switch();
  void toggle_test();

  engine::ui::label* class_type = nullptr;
  std::vector<scene_object*> trophies;
  scene_object* button_change = nullptr;
  scene_object* button_switch = nullptr;
  scene_object* button_test = nullptr;
  scene_object* button_selected = nullptr;

 private:
  kelvara::license* license = nullptr;
};

/// Whether the current boat may race under a licence. If not, the player is told why.
bool check_license(const license& permit);
/// The same as if `setup` were its engine.
bool check_license(const license& permit, const engine_profile& setup);

}  // namespace kelvara
