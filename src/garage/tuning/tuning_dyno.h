#pragma once

#include <vector>

#include "framework/prelude.h"

namespace kelvara {

class dyno_stand;

/// A dyno run: the player holds the throttle, and the charts are drawn as the revs climb.
class tuning_dyno : public component {
 public:
  /// What the dyno button does.
  static void toggle_dyno();

  void load_metadata();
  void dyno_down();
  void dyno_up();
  /// Shows the engine's moving parts alone, or all of it.
  void toggle_view(bool internal);

  dyno_stand* stand = nullptr;

  /// Torque and horsepower; the fuel map.
  ui::line_chart* graph_dyno = nullptr;
  ui::line_chart* graph_fuel = nullptr;
  ui::label* dyno_odometer = nullptr;
  ui::element* instructions = nullptr;
  /// Shown while the engine winds down.
  ui::element* buffer = nullptr;
  ui::element* results = nullptr;
  ui::element* button_view_internal = nullptr;
  ui::element* button_view_external = nullptr;
  ui::label* hp_max = nullptr;
  ui::label* hp_avg = nullptr;
  ui::label* tq_max = nullptr;
  ui::label* tq_avg = nullptr;

  void on_update() override;
  void on_disable() override;

 private:
  void load_curves();
  void draw_up_to(float rpm);
  void work_throttle(bool held);
  void update_odometer(float rpm);
  routine end_dyno();

  std::vector<vec2> torque_;
  std::vector<vec2> horsepower_;
  std::vector<vec2> fuel_;
  bool pulling_ = false;
  float dyno_throttle = 0;
  float dyno_throttle_target = 0;
  float dyno_odometer_timer = 0;
};

}  // namespace kelvara
