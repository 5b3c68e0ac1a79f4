#pragma once

#include "framework/prelude.h"
#include "garage/repair/wear.h"

namespace kelvara {

class guage;
class pointer;

/// One row of a repair screen: a gauge, and while it is not full, its buttons and a line to the
/// place on the boat.
class repair_category : public component {
 public:
  void load_metadata(const boat& model);

  wear_item item = wear_item::engine;
  kelvara::guage* guage = nullptr;
  kelvara::pointer* pointer = nullptr;
  ui::element* buttons = nullptr;
  /// Null on a row that is not paid in cash.
  ui::label* repair_value = nullptr;
  /// The price before the discount that the boat's levels earn, as the pit stop shows it.
  bool list_prices = false;
};

}  // namespace kelvara
