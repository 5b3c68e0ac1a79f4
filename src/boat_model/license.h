#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boat_model/boat_classification.h"
#include "boat_model/license_type.h"

namespace kelvara {

class race_event;

/// A boat's permit to race in one class, and how far its career there has come.
struct license {
  static constexpr int max_stars = 4;

  bool unlocked = false;
  kelvara::license_type license_type = kelvara::license_type::drag_PWC_unlimited;
  boat_classification classification = boat_classification::drag_pwc;
  int stars = 0;  ///< Championships won.
  bool maxed_out = false;

  /// The events that this licence puts on the map; drawn afresh and never saved.
  std::shared_ptr<race_event> trophy_event{};
  std::vector<std::shared_ptr<race_event>> filler_events{};

  /// The licence's label, such as "PRO CLASSIFIED"; empty for an unknown type.
  std::string get_classification() const;
  /// The first word of the label.
  std::string_view get_abbreviation() const;
  /// Whether it admits only hulls of its own class.
  bool is_classified() const;
};

}  // namespace kelvara
