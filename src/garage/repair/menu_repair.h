#pragma once

#include <vector>

#include "framework/prelude.h"
#include "garage/repair/wear.h"

namespace kelvara {

class engine_failure_display;
class repair_category;

/// The garage's repair screen, for the boat in the selected bay.
class menu_repair : public component {
 public:
  static constexpr int nos_gems = 3;
  static constexpr int fuel_gems = 5;

  void load_metadata();
  /// Damage is paid in cash, nitrous and fuel in gems.
  void toggle_repair(wear_item item);
  void toggle_repair_free(wear_item item);
  void toggle_repair_all();

  std::vector<repair_category*> rows;
  ui::element* sheet = nullptr;
  ui::element* button_repair = nullptr;
  /// The countdown to the free refuel, and the line that holds it.
  ui::label* fuel_time = nullptr;
  ui::element* fuel_time_row = nullptr;
  kelvara::engine_failure_display* engine_failure_display = nullptr;

  void on_update() override;

 private:
  void update_display();
  void finish_repair(wear_item item, std::string_view news);
  static routine repair_all_routine();
};

}  // namespace kelvara
