#pragma once

#include "framework/prelude.h"

namespace kelvara {

/// The way from the 2D menu's two-player page into the lobby. A race starts from the garage,
/// where the fuel, the tutorial and the licence are checked, so the player is taken there first
/// and the lobby opens on its two-player side.
///
/// It lives on the managers, not on the page: the page is put away as the garage opens, which
/// would stop the walk half way.
class multiplayer_entry : public component {
 public:
  void toggle_enter_lobby();

 private:
  routine enter_lobby_routine();
};

}  // namespace kelvara
