#pragma once

#include <optional>

#include "engine/core/date_time.h"

namespace kelvara::engine {

/// The date and time of day: the device's own, until it is set to a simulated one.
class calendar {
 public:
  date_time now() const;
  date_time utc_now() const;

  /// From here on the date moves only with the world's frames, and local time is UTC.
  void set(date_time moment);
  void advance(double seconds) { seconds_since_set_ += seconds; }

 private:
  std::optional<date_time> simulated_;
  double seconds_since_set_ = 0;
};

/// The current world's local date and time.
date_time now();

}  // namespace kelvara::engine
