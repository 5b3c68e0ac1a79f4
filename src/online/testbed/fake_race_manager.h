#pragma once

#include "framework/prelude.h"

namespace kelvara {

class fake_boat_photon;

/// Holds the test scene's two pawns: this player's and the other player's.
class fake_race_manager : public component {
 public:
  static inline fake_race_manager* instance = nullptr;

  fake_boat_photon* player_boat_instance = nullptr;
  fake_boat_photon* rival_boat_instance = nullptr;

  void on_create() override { instance = this; }
  void on_destroy() override {
    if (instance == this) {
      instance = nullptr;
    }
  }
};

}  // namespace kelvara
