#pragma once

#include "framework/prelude.h"
#include "simulation/engine/transmission.h"

namespace kelvara {

/// What a boat needs of the connection over which another player drives it.
class boat_stream {
 public:
  /// The latest word from the other player's boat.
  struct report {
    float velocity = 0;  ///< Miles per hour.
    float rpm = 0;
    float throttle = 0;
    transmission_gear gear = transmission_gear::N;
  };

  virtual ~boat_stream() = default;

  virtual report latest() const = 0;
  /// Moves `target` from where it is now on; with null, stops reading.
  virtual void drive(scene_object* target) = 0;
};

}  // namespace kelvara
