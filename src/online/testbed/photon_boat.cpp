/*
 * Exchanges boat files between the two players through their player properties. The own pawn
 * publishes its file once when it is set up, and another player's pawn picks up that file either
 * from what is already published or from a later change.
 */
#include "online/testbed/photon_boat.h"

#include "online/testbed/fake_boat.h"
#include "online/testbed/fake_race_manager.h"
#include "online/testbed/photon_launcher2.h"
#include "online/testbed/testbed_keys.h"
#include "online/testbed/zu_save_fake.h"

namespace kelvara {

void photon_boat::OnPhotonInstantiate(const services::networked_object& spawned, bool mine) {
  // Bound before the early return, so the walker is known even without a launcher.
  target_boat = object().get<fake_boat_photon>();
  is_mine = mine;
  if (launcher == nullptr) {
    return;
  }
  services::room_client* rooms = launcher->room();
  fake_race_manager* race = launcher->race_manager;
  if (mine) {
    if (race != nullptr) {
      race->player_boat_instance = target_boat;
    }
    if (rooms != nullptr && launcher->save != nullptr) {
      rooms->set_local_player_properties(
          {{KVR_PHOTON_PLAYER_PROPERTY_KEY::BOAT_FILE, launcher->save->get_boat_file()}});
    }
    return;
  }
  if (race != nullptr) {
    race->rival_boat_instance = target_boat;
  }
  if (rooms == nullptr) {
    return;
  }
  // What the owner published before this client saw the pawn.
  for (const services::room_player& player : rooms->players()) {
    if (player.actor_number == spawned.owner_actor) {
      // The full property set goes through the same path as a live change, so both get the same
      // checks.
      OnPlayerPropertiesUpdate(player, player.custom_properties);
    }
  }
}

void photon_boat::OnPlayerPropertiesUpdate(const services::room_player& player,
                                           const services::properties& changed) {
  if (player.is_local) {
    return;
  }
  const auto found = changed.find(KVR_PHOTON_PLAYER_PROPERTY_KEY::BOAT_FILE);
  if (found == changed.end()) {
    return;
  }
  // A property can hold other types; a value that isn't bytes leaves the current file untouched.
  if (const auto* file = std::get_if<engine::bytes>(&found->second)) {
    apply_boat_file(*file);
  }
}

}  // namespace kelvara
