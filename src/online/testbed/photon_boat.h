#pragma once

#include "engine/core/files.h"
#include "framework/prelude.h"
#include "services/rooms/room_client.h"

namespace kelvara {

class fake_boat_photon;
class photon_launcher2;

/// The networked part of a test pawn: it publishes this player's boat file, and keeps the file
/// that the pawn's owner published.
class photon_boat : public component {
 public:
  fake_boat_photon* target_boat = nullptr;
  engine::bytes boat_file;

  /// Set when the rooms make the pawn.
  photon_launcher2* launcher = nullptr;
  int view_id = 0;
  int owner_actor = 0;
  /// This client made the pawn and moves it.
  bool is_mine = false;

  /// Once the pawn is placed and active: binds the walker and, for the own pawn, publishes the
  /// boat file; for the other player's, takes what that player has already published.
  void OnPhotonInstantiate(const services::networked_object& spawned, bool mine);
  /// Every pawn hears every player's changes; only another player's boat file is kept.
  void OnPlayerPropertiesUpdate(const services::room_player& player,
                                const services::properties& changed);
  void apply_boat_file(engine::bytes file) { boat_file = std::move(file); }
};

}  // namespace kelvara
