#pragma once

#include <array>
#include <deque>
#include <map>

#include "engine/core/component.h"

namespace kelvara::engine {

/// Calls components back in order. It knows only of the new and the live ones, so an inactive
/// object costs nothing per frame.
class stepper {
 public:
  void introduce(component& added);
  void enlist(component& live);
  void discharge(component& no_longer_live);
  void forget(component& destroyed);

  void create_pending();
  void start_pending();
  void run(step_kind step);

 private:
  using rank = std::pair<int, std::uint64_t>;
  using ranked = std::map<rank, component*>;

  static rank rank_of(const component& of) { return {of.step_order(), of.serial_}; }

  std::deque<component*> uncreated_;
  std::deque<component*> unenabled_;
  ranked unstarted_;
  std::array<ranked, 3> stepping_;
  std::uint64_t last_serial_ = 0;
};

}  // namespace kelvara::engine
