#pragma once

#include <string>

namespace kelvara {

struct part;

/// A saved reference to a catalogue part.
struct part_id {
  std::string id;                       ///< Name of the part's bundle, such as "engine_part_rod".
  std::string brand;                    ///< Brand within that bundle, such as "viper".
  const kelvara::part* part = nullptr;  ///< Set once a fitted id is resolved; never saved.

  bool operator==(const part_id& other) const { return id == other.id && brand == other.brand; }
};

}  // namespace kelvara
