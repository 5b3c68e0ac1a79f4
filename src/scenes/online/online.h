#pragma once

#include "engine/ui/fwd.h"
#include "scenes/stage.h"

namespace kelvara {

class menu_garage;

/// Builds what the player sees of the backend: the leaderboard page, the boat show's screen and
/// the sign-in dialog.
void build_online(stage& stage);

/// The garage's boat-show button, in its safe area. Returns the object to show with the boat.
scene_object& build_boat_show_button(engine::ui::element& area, menu_garage& menu);

// One for each screen.
void build_leaderboard_page(stage& stage);
void build_showroom_panel(stage& stage);
void build_sign_in_dialog(stage& stage);

}  // namespace kelvara
