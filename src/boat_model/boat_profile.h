#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boat_model/boat_classification.h"
#include "boat_model/boat_ratings.h"
#include "boat_model/custom_profile.h"
#include "boat_model/dyno_profile.h"
#include "boat_model/engine_profile.h"
#include "boat_model/license_group.h"
#include "engine/core/date_time.h"

namespace kelvara {

/// The record of one boat: the player's, a dealer's or a rival's. A plain copy is a snapshot of all
/// of it; `clone` makes a boat for another holder.
class boat_profile : public boat_ratings, private part_inventory {
 public:
  static constexpr double refuel_seconds = 3 * engine::seconds_per_hour;
  static constexpr std::string_view refuel_message =
      "[MAINTENANCE]: FUEL INTEGRITY RESTORED TO 100%";

  // The model. Only `id` is saved; `link_metadata` brings the rest back.
  std::string id;
  std::string title;
  std::string description;
  int star_rating = 0;
  boat_classification classification = boat_classification::drag_pwc;
  kelvara::payout payout;  ///< A dealer's boat has its price here.

  // Ownership and condition.
  std::string name;       ///< Saved but never shown: see `get_name`.
  int sale_index = 0;     ///< Unique among the player's boats; names the boat's file.
  int storage_index = 0;  ///< The garage bay, or -1 in the warehouse.
  bool is_empty = false;  ///< Stands for an empty bay.
  float health_hull = 0;
  float health_propulsion = 0;
  int fuel_count = 0;                  ///< Runs left in the tank.
  engine::date_time fuel_timestamp{};  ///< The last refuel; long ago on a new boat.
  kelvara::custom_profile custom_profile;
  kelvara::license_group license_group;

  // The build. These lists hold the boat's own parts; an engine's are in its setup.
  using part_inventory::equipped_ids;
  using part_inventory::parts;
  using part_inventory::purchase_ids;
  kelvara::engine_profile engine_profile_A;
  kelvara::engine_profile engine_profile_B;
  kelvara::engine_profile engine_profile_C;
  int engine_profile_index = 0;
  int engine_profile_unlocks = 0;  ///< The highest engine setup the player may select.
  int tuning_profile_unlocks = 0;  ///< The same for tuning setups.
  kelvara::dyno_profile dyno_profile;

  // Progress.
  float time_recent_1000 = 0;
  float time_recent_quarter = 0;
  float time_fastest_since_tune = 0;
  float version_number = 0;  ///< Of the game that last wrote the boat's file.
  int level = 0;
  int level_prestige = 0;
  int level_sponsorship = 0;
  int level_fuel = 0;
  int level_hull = 0;
  int level_engine = 0;
  int level_prop = 0;
  int exp_pool = 0;

  /// A resolved copy for another holder: without the price, the map's events, a 3D boat's
  /// materials, the dyno's curves, the derived ratings, the file's version, the nitrous shots or
  /// the dial-ins (the last two are the holder's own).
  std::shared_ptr<boat_profile> clone() const;
  /// The same boat moving to another holder, such as the warehouse: a clone that keeps its
  /// nitrous shots and dial-ins.
  std::shared_ptr<boat_profile> relocated() const;
  /// Gives a boat that was read from a file the description of this catalogue entry.
  void link_metadata(boat_profile& data) const;
  /// A healthy basic build, short of hull, cabin, seat and engine configuration.
  void load_default(std::string_view engine_brand);
  /// Adds a hull with the cabin and the seat that suit it.
  void load_hull(const std::string& hull_name);
  /// Resolves the boat's parts and its current engine's. Call it after filling the record.
  void load_metadata();

  /// The current engine setup; A when the index names none.
  kelvara::engine_profile& engine_profile();
  const kelvara::engine_profile& engine_profile() const;
  std::array<kelvara::engine_profile*, setup_count> engine_profiles();
  /// An index that names no setup changes nothing.
  void switch_engine_profile(int index);

  /// Lays a kit's curve afresh in all nine tuning setups.
  void load_default_tuning(const part& kit);
  /// Rebuilds all nine gear tables for the fitted gearbox.
  void load_transmission_config();
  /// Resets the current "boost", "fuel", "nos", "timing" or "transmission" curve, given its kit.
  void refresh_tuning(std::string_view type);

  // Changing parts: see `part_inventory`. Engine parts go to the current engine setup.
  using part_inventory::add_part_id;
  using part_inventory::merge_equipped_with_purchases;
  void purchase_part(const part& bought);
  void equip_part(const part& fitted);
  void remove_part(std::string_view bundle_name);
  std::vector<part_id> check_equipment(const part& candidate) const;

  // Looking parts up: first on the boat, then in the current engine setup.
  const part_id* get_part_id(std::string_view bundle_name) const;
  const part* get_part(std::string_view bundle_name) const;
  const part* get_part(machine_part_type type) const;
  const part* get_part_by_category(std::string_view category_id) const;
  const machine_part_data* get_machine_part(machine_part_type type) const;
  bool equipped(std::string_view bundle_name) const;
  bool equipped(const part& entry) const;
  bool purchased(std::string_view bundle_name) const;
  bool purchased(const part& entry) const { return purchased(entry.get_id()); }
  bool purchased(const part_id& entry) const;

  /// Rebuilds the dyno, the ratings and the size of the nitrous tank.
  void load_stats();
  /// The wear and the fuel of one run.
  void apply_damage_decay();
  /// What the boat sells for. Uses the repair costs of the last `load_stats`.
  float calculate_sale_price() const;

  /// Fills the tank. The caller shows `refuel_message` and saves the boat.
  void refuel(engine::date_time now);
  /// Refuels if `refuel_seconds` have passed, and tells whether it did.
  [[nodiscard]] bool check_refuel(engine::date_time now);

  /// What bars the boat from racing under a licence, a line a fault; empty when nothing does.
  std::string check_validity(const license& permit) const;
  /// The same as if `setup` were the current engine.
  std::string check_validity(const license& permit, const kelvara::engine_profile& setup) const;

  const std::string& get_name() const;
  /// The boat's own name in capitals and quotation marks.
  std::string get_string() const;
  /// The name of the sprite that shows the star rating.
  std::string get_star() const;
  std::string get_classification() const;
  float get_cash_modifier() const { return traits_of(classification).cash_modifier; }

 private:
  part_inventory& inventory_for(const part& entry);
  void load_nitrous();
  void load_part_stats(const part& fitted);
  void load_repair_costs();
  void load_handling();
  void load_level_bonuses();
};

}  // namespace kelvara
