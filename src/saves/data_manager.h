#pragma once

#include <functional>
#include <memory>

#include "boat_model/dealership.h"
#include "boat_model/metadata_manager.h"
#include "framework/singleton.h"
#include "racing/racer.h"
#include "saves/records/match_records.h"

namespace kelvara {

/// The boat store: the dealer's boats, the player's boat files and the warehouse.
class DataManager : public singleton<DataManager>, public dealership {
 public:
  /// Needs the parts catalogue and the core data.
  void load_metadata();

  /// Each logs a failure, and leaves the file as it was. An empty bay's profile saves nothing.
  /// A boat that the next start could not load (a value out of range, an unknown part, no hull) is
  /// refused, so that it never takes the place of its sound file.
  bool save_boat(boat_profile& profile);
  bool delete_boat(const boat_profile& profile);

  /// The sale index for a boat bought now.
  int next_sale_index() const;

  /// Gives a boat that was read its model's description, and resolves its parts.
  void link_boat_profile(boat_profile& data) const;

  /// A boat for another player or the boat show, and one from them. Null for bytes that are not a
  /// boat, or for a boat that could not be put together.
  static bytes BYTES_boat_save(const boat_profile& profile);
  std::shared_ptr<boat_profile> BYTES_boat_load(byte_view data) const;
  void generate_room_network_settings();

  /// Takes up the files of a cloud backup made at `timestamp`. Without a sound "backup.pb" among
  /// them it changes nothing, and says so.
  bool MOBILE_flush_save(engine::date_time timestamp);

  /// The warehouse, in the order its boats were loaded or stored.
  std::vector<std::shared_ptr<boat_profile>> stored_boat_list;
  /// The computer racers, by map region.
  std::vector<region_racers> racers;
  kelvara::network_room_settings_profile network_room_settings_profile;

  /// Parks a boat in the bay that its `storage_index` names; false if that cannot be done.
  std::function<bool(std::shared_ptr<boat_profile>)> park_in_bay = [](auto) { return false; };
  event<> EVENT_empty_bays;

 private:
  void load_boats();
  /// A boat the game can build from the bytes, linked to its model; else nothing, and why.
  std::optional<boat_profile> read_boat(byte_view data, std::string& why) const;
  /// Into its bay, or the warehouse when it has none.
  void place_boat(std::shared_ptr<boat_profile> profile);
  void check_legacy_saves();
  void give_stock_parts(boat_profile& boat) const;
  bool migrate_boat(const std::string& file_name);
};

}  // namespace kelvara
