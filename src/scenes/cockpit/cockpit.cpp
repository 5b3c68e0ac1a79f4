/*
 * Assembles the cockpit from a controls_boat in the world and a separate screen with four hidden
 * rigs, then has the part builders fill them. The rigs are stored in the cockpit before it is
 * handed on.
 */
#include "scenes/cockpit/cockpit.h"

#include "framework/ui_hud.h"
#include "scenes/stage.h"
#include "scenes/theme/theme.h"
#include "simulation/cockpit/controls_boat.h"

namespace kelvara {

void build_cockpit(stage& stage) {
  auto& cockpit = stage.world.add_child("cockpit").add<controls_boat>();
  auto& hud = theme::screen(stage.panels, "rig_hud");
  const auto rig = [&hud](const char* name) -> ui::element& {
    return theme::screen(hud, name).hide();
  };
  cockpit.rig_hud = &hud.object();

  auto& center = rig("rig_center");
  cockpit.rig_center = &center.object();
  cockpit.rig_right = &rig("rig_right").object();
  cockpit.rig_dyno = &rig("rig_dyno").object();
  auto& top = rig("rig_top");
  cockpit.rig_top = &top.object();

  build_dials(cockpit, center);
  build_controls(cockpit, stage.world);
  build_race_strip(cockpit, top);
  build_intro_card(stage);

  stage.hud.controls_boat = &cockpit;
  // The screen is no child of the cockpit's object, so both have to be switched off and registered
  // on their own.
  for (scene_object* panel : {&cockpit.object(), cockpit.rig_hud}) {
    panel->set_active(false);
    stage.hud.panels.push_back(panel);
  }
}

}  // namespace kelvara
