// Setting the cockpit up for a run.
#include "simulation/cockpit/controls_boat.h"

#include <algorithm>
#include <array>

#include "boat_model/boat_profile.h"
#include "engine/ui/ui.h"
#include "framework/zu.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"
#include "simulation/cockpit/cockpit_control.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {
namespace {

constexpr float straight_ahead = 0.5f;
/// The share of the rpm dial's ring that is red for an engine that could not turn at all.
constexpr float whole_red_arc = 0.62f;

// These ids are also the endings of the gauge sprites' names.
constexpr auto gauge_brands = std::to_array<std::string_view>(
    {"oem", "diehard", "viper", "excelsior", "angel", "devil", "cyber"});
constexpr auto turbo_intakes = std::to_array<std::string_view>(
    {"engine_part_intake_turbo_single", "engine_part_intake_turbo_twin",
     "engine_part_intake_turbo_supercharger"});

// A boat without a timekeeper counts as not staged.
bool is_staged(const boat& driven) {
  return driven.timekeep_drag != nullptr && driven.timekeep_drag->ready_phase;
}

}  // namespace

// Everything after the null check relies on `boat_`, so it is set first. With no boat the rigs are
// left as they were.
void controls_boat::load_boat_controls() {
  const cockpit_race race = current_race();
  boat_ = race.boat_player;
  if (boat_ == nullptr) {
    log::error("controls_boat: there is no boat to drive.");
    return;
  }
  for (scene_object* shown : {&object(), rig_hud, rig_center, rig_top, rig_right}) {
    shown->set_active(true);
  }
  // A boat can drift up to the rope during a pit stop, and that was its last one.
  weather->set_active(!is_staged(*boat_));
  button_repair->show(!is_staged(*boat_));
  rig_dyno->set_active(false);

  // Current and target are set together, so no gap from the last run is left between them.
  throttle_current_ = throttle_target_ = 0;
  steering_current_ = steering_target_ = straight_ahead;
  zu::core->recalibrate_gyro();
  update_steering(zu::core->save->steering_mode);
  for (const cockpit_control* control : {pedal, button_left, button_right, shifter, horn}) {
    control->set_lit(false);
  }

  EVENT_reset_lights.raise();
  load_race_cards(race);
  load_gauges();
  load_nos();
}

// The waiting shot is noted before the reload, which sets the nitrous controls up afresh, and the
// knob is opened again afterwards. A shot that was primed and already fired does not reopen it.
void controls_boat::resume_boat_controls() {
  const bool shot_waiting = nos_primed && !nos_fired_;
  load_boat_controls();
  if (shot_waiting) {
    show_knob_open(true);
  }
}

// `turn_off` hides all five rigs, so it has to come before the two that the dyno needs are shown.
void controls_boat::load_dyno_controls() {
  turn_off();
  object().set_active(false);
  rig_hud->set_active(true);
  rig_dyno->set_active(true);
  dyno_throttle->button->show();
}

void controls_boat::turn_off() {
  for (scene_object* rig : {rig_hud, rig_center, rig_dyno, rig_top, rig_right}) {
    rig->set_active(false);
  }
}

void controls_boat::load_race_cards(const cockpit_race& race) {
  const bool bracket = race.mode == race_mode::drag_bracket;
  // The index shows only in an indexed race and the dial-in only in a bracket race, but both are
  // written each time, hidden or not.
  index_display.root->set_active(race.mode == race_mode::drag_indexed);
  index_display.write(race.index_time);
  dial_in_display.root->set_active(bracket);

  const boat_profile& profile = *boat_->profile;
  // An edit made at the rope counts from the next run.
  const float dial_in = is_staged(*boat_) ? boat_->timekeep_drag->time_block.dial_in_time
                                          : profile.engine_profile().tuning_profile().dial_in_time;
  dial_in_display.write(dial_in);

  // A test or a licence test has nobody in the other lane, and then the player's own card is
  // hidden too.
  if (!race.has_rival()) {
    racer_west.root->hide();
    racer_east.root->hide();
    return;
  }
  const std::string& name = zu::core->save->username;
  const racer_entry player{name.empty() ? "You" : name, profile.get_string(), dial_in,
                           "portrait_player"};
  // The cards belong to lanes, not to racers: a player heading west fills the west card and the
  // rival the east one, and any other direction swaps them.
  const bool west = boat_->direction == direction::west;
  racer_west.show(west ? player : race.rival, bracket);
  racer_east.show(west ? race.rival : player, bracket);
}

void controls_boat::load_gauges() {
  const boat_profile& profile = *boat_->profile;

  const transmission_type gearbox = boat_->engine_controller->transmission_type;
  // The shifter is for gearboxes of two or three gears, while `transmission_go` serves all but a
  // direct drive. With `gear_2` both show, with `direct` neither.
  shifter->object().set_active(gearbox == transmission_type::gear_2 ||
                               gearbox == transmission_type::gear_3);
  transmission_go->set_active(gearbox != transmission_type::direct);

  const bool launch_kit = profile.get_part("tuning_launch_kit") != nullptr;
  rpm_light->set_active(launch_kit);
  rpm_light_ui->set_active(launch_kit);
  // The red line is a share of the dial's full scale. At 0.8 the light sits at the roll for 0.8,
  // and the red arc fills 0.2 of `whole_red_arc`, which is 0.124 of the ring.
  const float red_line = profile.dyno_profile.rpm_max / dial::top_rpm;
  rpm_light_ui->set_local_euler({0, 0, dial::roll_at(red_line)});
  rpm_light_ui_red->set_fill_amount((1 - red_line) * whole_red_arc);

  // A plain supercharger shows the boost dial as well, but leaves `turbo_equipped_` false.
  turbo_equipped_ = std::ranges::any_of(
      turbo_intakes, [&profile](std::string_view intake) { return profile.equipped(intake); });
  dial_boost.face->show(turbo_equipped_ || profile.equipped("engine_part_intake_supercharger"));

  const part* skin = profile.get_part("custom_odometer");
  // With no skin, or one whose id is not listed, the dials keep the sprites they have. The nitrous
  // dial's name has no middle word: `viper` gives `odometer_rpm_viper`, `odometer_boost_viper` and
  // `odometer_viper`.
  if (skin != nullptr && std::ranges::count(gauge_brands, skin->id) > 0) {
    dial_rpm.face->set_sprite("odometer_rpm_" + skin->id);
    dial_boost.face->set_sprite("odometer_boost_" + skin->id);
    dial_nos.face->set_sprite("odometer_" + skin->id);
  }
}

void controls_boat::update_steering(kelvara::steering_mode mode) {
  // A save may come from a phone to a machine that cannot feel tilt.
  if (mode == steering_mode::tilt && !engine::input().acceleration) {
    mode = steering_mode::touch_3D;
  }
  // The mode kept here is the one after the fallback, so it can differ from the saved one, which
  // is not changed.
  steering_mode = mode;
  // The modes exclude each other: `touch_3D` shows the two buttons, `touch` shows the touch area,
  // and tilt shows none of them.
  button_left->object().set_active(mode == steering_mode::touch_3D);
  button_right->object().set_active(mode == steering_mode::touch_3D);
  steering_touch->set_active(mode == steering_mode::touch);
  if (mode == steering_mode::tilt) {
    zu::core->recalibrate_gyro();
  }
}

}  // namespace kelvara
