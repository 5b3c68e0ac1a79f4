#pragma once

namespace kelvara {

/// What is saved of an achievement. Its place in the list says which one it is.
struct achievement_state {
  int counter = 0;
  bool claimed = false;
  bool completed = false;

  bool operator==(const achievement_state&) const = default;
};

}  // namespace kelvara
