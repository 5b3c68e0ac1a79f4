#pragma once

#include <string>

#include "framework/prelude.h"

namespace kelvara {

/// The terms of a two-player match, shown on the waiting pages: heads up over a quarter mile,
/// ranked or not, under which licence. The room fixes the lanes, the boat's class, the stake and
/// the index, so the four handlers leave everything as it is and no control calls them.
class tile_multiplayer_settings : public component {
 public:
  ui::label* value = nullptr;

  void toggle_side() {}
  void toggle_class() {}
  void toggle_wager() {}
  void toggle_index() {}

  /// The terms of a match: "RANKED" or "UNRANKED", and "ANY LICENSE" or the licence's name.
  static std::string terms(bool ranked, const std::string& license);
  void show(bool ranked, const std::string& license);
};

}  // namespace kelvara
