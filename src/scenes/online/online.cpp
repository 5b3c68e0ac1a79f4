/*
 * Passes the stage to three builders in turn, one for each screen.
 */
#include "scenes/online/online.h"

namespace kelvara {

void build_online(stage& stage) {
  build_leaderboard_page(stage);
  build_showroom_panel(stage);
  build_sign_in_dialog(stage);
}

}  // namespace kelvara
