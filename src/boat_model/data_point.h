#pragma once

namespace kelvara {

/// A point of a tuning or dyno curve: an rpm and a value, or a gear and its ratio.
struct data_point {
  float index = 0;
  float value = 0;

  bool operator==(const data_point&) const = default;
};

}  // namespace kelvara
