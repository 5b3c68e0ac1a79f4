#pragma once

#include <optional>

#include "framework/prelude.h"
#include "online/showroom/boat_show_rules.h"

namespace kelvara {

class zu_playfab;

/// The windows of this week's show by the server's clock; none before its first answer.
std::optional<boat_show_calendar> boat_show_calendar_of(const zu_playfab& playfab);

/// The garage's door to the boat show. Once a second it shows the week's phase and a countdown;
/// tapped, it offers to enter the boat in the bay, or opens the show.
class button_showroom : public component {
 public:
  void load_metadata();
  void on_update() override;
  void tick();
  void set_state(BOAT_CONTEST_STATE state);
  void toggle_click();
  static std::string timespan_stringify(double seconds) {
    return boat_show::short_countdown(seconds);
  }

  /// Shown only while signed in and with the server's time known.
  scene_object* root = nullptr;
  ui::label* text_status = nullptr;
  ui::label* text_time = nullptr;
  scene_object* exclamation = nullptr;
  /// Opens the show; bound by the scene.
  std::function<void()> open_show;

  bool is_initialized = false;
  int current_entrant_count = 0;
  BOAT_CONTEST_STATE current_state = BOAT_CONTEST_STATE::SUMISSION_STARTING;
  float tick_interval_seconds = 1;
  double last_tick_time = -1;

 private:
  zu_playfab& playfab() const;
  void submit_current_boat();
  bool offers_entry_ = false;
};

}  // namespace kelvara
