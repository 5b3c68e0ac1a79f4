#pragma once

#include <string>

#include "framework/prelude.h"
#include "online/match/photon_data.h"
#include "online/match/run_checks.h"
#include "services/rooms/room_client.h"
#include "simulation/boat/boat_stream.h"

namespace kelvara {

class boat;
class PhotonTransformViewTarget;

/// One player's presence in a match, on the networked object that each player spawns. The local
/// player's messenger publishes their boat, settings and run and streams the boat; the other
/// player's messenger takes what they publish (after checking it) and drives the rival boat.
class photon_messenger : public component, public boat_stream {
 public:
  /// The object template that both games make for every spawned messenger.
  static constexpr const char* prefab_name = "photon_messenger";

  kelvara::boat* boat = nullptr;
  PhotonTransformViewTarget* VIEW_transform = nullptr;
  PHOTON_DATA_game_player data;
  /// The other player's properties as last processed.
  services::properties hashtable;
  /// While clear, incoming stream values are ignored.
  bool read_stream = true;
  /// The last horn value received.
  bool TOGGLE_horn = false;
  /// The rival's run as their stream places their boat on this game's strip.
  run_checks::stream_watch watch;

  int view_id = 0;
  int owner_actor = 0;
  bool is_mine = false;

  /// Binds the messenger to its boat and publishes, or takes, the first data.
  void OnPhotonInstantiate(const services::networked_object& spawned, bool mine);
  void OnPlayerPropertiesUpdate(const services::room_player& player,
                                const services::properties& changed);
  /// Ignored unless this is the opponent's messenger and the change came from the opponent.
  void sync_properties(bool is_local, const services::properties& properties);
  /// Sets one property of the local player.
  void set_key(const std::string& key, services::property_value value);
  /// Publishes the player's finished run.
  void save_timeblock_drag();
  /// The owner's tick: this messenger's values and the pose, each in its own section.
  bytes OnPhotonSerializeView();
  /// The receiver's tick. Bad sections are dropped; the good ones still count.
  void OnPhotonSerializeView(const services::stream_tick& tick, float lag_seconds);
  void load_boat(kelvara::boat& bound);

  /// The rival's boat and settings have both arrived and made sense.
  bool has_rival_data() const { return boat_arrived_ && settings_arrived_; }
  /// The rival's run has arrived: from then on the rival's own beams leave its time alone.
  bool has_published_run() const { return run_arrived_; }

  // boat_stream
  report latest() const override;
  void drive(scene_object* target) override;

 private:
  bool boat_arrived_ = false;
  bool settings_arrived_ = false;
  bool run_arrived_ = false;
  bool promo_paid_ = false;
  bool disqualified_seen_ = false;
};

/// The networked object template "photon_messenger": a messenger with its pose view, under
/// `parent`.
photon_messenger& build_photon_messenger(scene_object& parent);

}  // namespace kelvara
