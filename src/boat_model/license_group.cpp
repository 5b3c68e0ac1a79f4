/*
 * Treats three lists of licences as one row whose positions match those of license_table. The
 * current licence is stored as such a position, so the order of the lists and of the table must
 * agree from construction on. Together the lists need room for every table entry.
 */
#include "boat_model/license_group.h"

#include "racing/license_table.h"

namespace kelvara {

license_group::license_group(boat_classification classification) {
  for (std::size_t position = 0; position < license_table.size(); ++position) {
    at(position).license_type = license_table[position].type;
    at(position).classification = license_table[position].classification;
  }
  unlock_license(classification);
}

const license& license_group::current_license() const {
  // The cast only reuses the lookup in at, which changes nothing; the result is const again.
  return const_cast<license_group&>(*this).at(current_);
}

void license_group::switch_license(license_type type) {
  for (std::size_t position = 0; position < license_table.size(); ++position) {
    if (at(position).license_type == type) {
      current_ = position;
      return;
    }
  }
}

void license_group::unlock_license(boat_classification classification) {
  for (const license_kind& kind : license_table) {
    // Picks the class's unlimited licence. If the table has none, the licence that was already
    // current is unlocked.
    if (kind.classification == classification && !kind.classified) {
      switch_license(kind.type);
    }
  }
  current_license().unlocked = true;
}

void license_group::clear_events() {
  for (std::size_t position = 0; position < license_table.size(); ++position) {
    at(position).trophy_event.reset();
    at(position).filler_events.clear();
  }
}

// If the first two lists held 6 and 2 licences, position 7 would become 1 in the second. A
// position past all three lists throws.
license& license_group::at(std::size_t position) {
  if (position < license_list_drag.size()) {
    return license_list_drag[position];
  }
  position -= license_list_drag.size();
  if (position < license_list_jetsprint.size()) {
    return license_list_jetsprint[position];
  }
  return license_list_circuit.at(position - license_list_jetsprint.size());
}

}  // namespace kelvara
