#pragma once

#include <array>

#include "boat_model/engine_profile.h"
#include "framework/prelude.h"

namespace kelvara {

class engine_failure_display;
class guage;

/// Chooses among the current boat's engine and tuning setups, and shows what the dyno measured.
class config_panel : public component {
 public:
  enum class slot_kind { engine, tuning };

  void load_metadata();
  /// Switches to an open slot, or offers one more for gems.
  void toggle_config(slot_kind kind, int index);
  void toggle_dial_in();

  /// Between rounds it is false, and an engine must then suit the licence.
  bool is_garage_menu = true;
  /// Its listener rebuilds the boat that is on show.
  event<> EVENT_config_change_callback;

  using slot_buttons = std::array<ui::button*, setup_count>;
  slot_buttons buttons_engine{};
  slot_buttons buttons_tuning{};
  guage* guage_torque = nullptr;
  guage* guage_horsepower = nullptr;
  guage* guage_rpm = nullptr;
  /// Shown while a slot is still to be bought.
  ui::element* buy = nullptr;
  /// Shown until the setup has been on the dyno.
  ui::element* warning = nullptr;
  ui::label* dial_in_time = nullptr;
  kelvara::engine_failure_display* engine_failure_display = nullptr;

 private:
  void offer_slot(slot_kind kind);
  void buy_slot(slot_kind kind);
};

}  // namespace kelvara
