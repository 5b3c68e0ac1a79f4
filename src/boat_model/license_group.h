#pragma once

#include <array>

#include "boat_model/license.h"

namespace kelvara {

/// All the racing licences of one boat, one of which is current.
class license_group {
 public:
  std::array<license, 8> license_list_drag;
  std::array<license, 4> license_list_jetsprint;
  std::array<license, 9> license_list_circuit;

  /// Everything is locked but the unlimited licence of the given class, which is current.
  explicit license_group(boat_classification classification = boat_classification::drag_pwc);

  license& current_license() { return at(current_); }
  const license& current_license() const;

  /// Does nothing when no licence has that type.
  void switch_license(license_type type);
  /// Switches to the unlimited licence of a class and unlocks it.
  void unlock_license(boat_classification classification);
  /// Forgets the events of every licence.
  void clear_events();

 private:
  /// Counts through the drag, jetsprint and circuit lists as if they were one.
  license& at(std::size_t position);

  std::size_t current_ = 0;
};

}  // namespace kelvara
