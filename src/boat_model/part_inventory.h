#pragma once

#include <string_view>
#include <vector>

#include "boat_model/part.h"

namespace kelvara {

/// The parts that a boat or an engine setup owns and has fitted. A `name` is a bundle's name.
class part_inventory {
 public:
  std::vector<part_id> equipped_ids;  ///< In fitting order.
  std::vector<part_id> purchase_ids;  ///< In purchase order.
  std::vector<const part*> parts;     ///< What `equipped_ids` resolved to, in the same order.

  /// Looks every fitted id up in the catalogue, and forgets those that are no longer there.
  void resolve_parts();

  /// Records a part as both fitted and owned, without resolving it.
  void add_part_id(const part_id& id);
  void purchase_part(const part& bought);
  /// Fits a part in place of its other brands and of the bundles it removes. Buys nothing.
  void equip_part(const part& fitted);
  /// Forgets every brand of a bundle, fitted or owned.
  void remove_part(std::string_view name);
  void merge_equipped_with_purchases();

  /// The fitted parts of other bundles that fitting `candidate` would remove.
  std::vector<part_id> check_equipment(const part& candidate) const;

  const part_id* get_part_id(std::string_view name) const;
  const part* get_part(std::string_view name) const;
  const part* get_part(machine_part_type type) const;
  const part* get_part_by_category(std::string_view category_id) const;
  const machine_part_data* find_model(machine_part_type type, engine_type layout) const;

  bool equipped(std::string_view name) const { return get_part_id(name) != nullptr; }
  bool equipped(const part_id& id) const;
  bool equipped(const part& entry) const { return equipped(entry.get_id()); }
  bool purchased(std::string_view name) const;
  bool purchased(const part_id& id) const;
  bool purchased(const part& entry) const { return purchased(entry.get_id()); }
};

}  // namespace kelvara
