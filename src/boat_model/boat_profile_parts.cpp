// A boat's parts: fitting them, finding them, and checking them against a licence.

#include <algorithm>

#include <fmt/format.h>

#include "boat_model/boat_profile.h"
#include "boat_model/license_requirements.h"
#include "boat_model/metadata_part_bundle.h"

namespace kelvara {
namespace {

// An empty list means that the licence sets no rule; otherwise one fitted choice is enough.
bool has_any(const engine_profile& setup, const std::vector<part_id>& choices) {
  return choices.empty() ||
         std::ranges::any_of(choices, [&setup](const part_id& id) { return setup.equipped(id); });
}

/// Reports only the first illegal part.
std::string check_restrictions(const engine_profile& setup,
                               const std::vector<std::string>& restrictions) {
  const std::string fault = "- Illegal engine parts installed.\n";
  for (const std::string& name : restrictions) {
    const part_id* fitted = setup.get_part_id(name);
    if (!fitted) {
      continue;
    }
    // Other parts are named on a line of their own below the fault; nitrous is reported without
    // its name.
    if (name != "engine_nos") {
      return fault + name + "\n";
    }
    if (fitted->brand != "oem") {  // The factory's nitrous entry stands for none.
      return fault;
    }
  }
  return {};
}

}  // namespace

// Decides which list a change goes to. The boat is itself a `part_inventory`, so both branches
// return the same type, and engine parts reach the selected setup only.
part_inventory& boat_profile::inventory_for(const part& entry) {
  if (entry.metadata->is_engine_part()) {
    return engine_profile();
  }
  return *this;
}

void boat_profile::purchase_part(const part& bought) {
  inventory_for(bought).purchase_part(bought);
}

void boat_profile::equip_part(const part& fitted) {
  inventory_for(fitted).equip_part(fitted);
  // The fitted ids have changed, so the part pointers are resolved again. Buying alone fits
  // nothing and skips this.
  load_metadata();
}

// A bare name does not tell which list holds the part, so both are asked. The two setups that are
// not selected keep theirs.
void boat_profile::remove_part(std::string_view bundle_name) {
  part_inventory::remove_part(bundle_name);
  engine_profile().remove_part(bundle_name);
}

// Gathers what the candidate would displace, the boat's own parts first and then those of the
// current setup. Nothing is changed.
std::vector<part_id> boat_profile::check_equipment(const part& candidate) const {
  std::vector<part_id> displaced = part_inventory::check_equipment(candidate);
  std::ranges::copy(engine_profile().check_equipment(candidate), std::back_inserter(displaced));
  return displaced;
}

// The boat's own entry wins when both lists have the name. `get_part` and `equipped` by name go
// through here and so follow the same order.
const part_id* boat_profile::get_part_id(std::string_view bundle_name) const {
  const part_id* own = part_inventory::get_part_id(bundle_name);
  return own ? own : engine_profile().get_part_id(bundle_name);
}

const part* boat_profile::get_part(std::string_view bundle_name) const {
  const part_id* fitted = get_part_id(bundle_name);
  return fitted ? fitted->part : nullptr;
}

const part* boat_profile::get_part(machine_part_type type) const {
  const part* own = part_inventory::get_part(type);
  return own ? own : engine_profile().get_part(type);
}

const part* boat_profile::get_part_by_category(std::string_view category_id) const {
  const part* own = part_inventory::get_part_by_category(category_id);
  return own ? own : engine_profile().get_part_by_category(category_id);
}

const machine_part_data* boat_profile::get_machine_part(machine_part_type type) const {
  // The boat's own parts are searched with a constant engine type, whatever engine is fitted; the
  // setup is asked only when that finds nothing.
  const machine_part_data* own = find_model(type, engine_type::i4);
  return own ? own : engine_profile().get_machine_part(type);
}

bool boat_profile::equipped(std::string_view bundle_name) const {
  return get_part_id(bundle_name) != nullptr;
}

bool boat_profile::equipped(const part& entry) const {
  return part_inventory::equipped(entry) || engine_profile().equipped(entry);
}

bool boat_profile::purchased(std::string_view bundle_name) const {
  return part_inventory::purchased(bundle_name) || engine_profile().purchased(bundle_name);
}

// Ownership is looked up in the current setup too, so the answer for an engine part can change
// when the player switches setups.
bool boat_profile::purchased(const part_id& entry) const {
  return part_inventory::purchased(entry) || engine_profile().purchased(entry);
}

std::string boat_profile::check_validity(const license& permit) const {
  return check_validity(permit, engine_profile());
}

// Takes the setup as an argument, so one that is not selected can be checked without switching to
// it. Faults are added up rather than stopping at the first, and each piece ends with a line
// break, so the pieces can simply be joined.
std::string boat_profile::check_validity(const license& permit,
                                         const kelvara::engine_profile& setup) const {
  const license_requirements& rules = requirements_of(permit.license_type);
  std::string faults;
  // A licence without a class accepts any hull.
  if (permit.is_classified() && permit.classification != classification) {
    faults +=
        fmt::format("- Incorrect hull type, only {} hulls allowed.\n", permit.get_abbreviation());
  }
  if (!has_any(setup, rules.engine_requirements)) {
    faults += "- Incorrect engine config.\n";
  }
  // Reports one illegal part at a time, so removing it may bring up the next.
  faults += check_restrictions(setup, rules.part_restrictions);
  if (!has_any(setup, rules.fuel_requirements)) {
    faults += "- Incorrect fuel type installed.\n";
  }
  return faults;
}

}  // namespace kelvara
