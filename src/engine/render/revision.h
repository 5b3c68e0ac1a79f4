#pragma once

#include <cstdint>

namespace kelvara::engine {

/// A stamp that no other change has had, so equal stamps mean equal content even across copies.
inline std::uint64_t next_revision() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace kelvara::engine
