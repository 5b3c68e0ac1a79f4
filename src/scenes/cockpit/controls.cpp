// Where the 3D controls stand, and what their touch areas and keys do.
#include "scenes/cockpit/cockpit.h"
#include "scenes/cockpit/control_bench.h"
#include "scenes/theme/theme.h"
#include "simulation/cockpit/cockpit_control.h"
#include "simulation/cockpit/controls_boat.h"

namespace kelvara {
namespace {

using namespace theme;
using engine::key;
using handler = void (controls_boat::*)();

// The result holds a reference to the cockpit and a copy of the member pointer, so the cockpit
// must live as long as the control that keeps the handler.
std::function<void()> call(controls_boat& cockpit, handler action) {
  return [&cockpit, action] { (cockpit.*action)(); };
}

/// Lays a touch area over a control, a little larger than it looks.
ui::control& touch_area(cockpit_control& control, const char* name) {
  // The negative inset pushes the area out by half a gap on each side. The area is also stored in
  // control.button, where other code can reach it; the wheel and the shifter don't pass through
  // here, so nothing here sets theirs.
  control.button = &ui::add<ui::control>(*control.place, name).fill({-gap / 2});
  return *control.button;
}

// The key and its cap are separate arguments, so a changed key needs its cap changed with it.
void give_key(ui::control& area, key code, const char* cap, vec2 corner = anchor::bottom_right) {
  area.shortcut(code);
  key_hint(area, cap).at(corner);
}

// Runs once for the model buttons and once for the touch pad, so both ways of steering end in the
// same four handlers. Press and release are bound apart, so that a turn can last as long as the
// button is held.
void bind_steering(controls_boat& cockpit, ui::control& left, ui::control& right) {
  left.shortcut(key::left)
      .on_press(call(cockpit, &controls_boat::steering_left_down))
      .on_release(call(cockpit, &controls_boat::steering_left_up));
  right.shortcut(key::right)
      .on_press(call(cockpit, &controls_boat::steering_right_down))
      .on_release(call(cockpit, &controls_boat::steering_right_up));
}

void add_steering(controls_boat& cockpit, control_bench& bench) {
  scene_object& rig = *cockpit.rig_center;
  const vec2 corner = anchor::bottom_left;
  // The three controls stand in one line: 24 + 96 = 120 with the wheel at 128, and 128 + 112 = 240
  // with the right button at 248, which leaves 8 units between neighbours. Change one width and
  // the offsets to its right must follow.
  cockpit.button_left = &bench.push_button(rig, "steer_left", {corner, {24, 24}, {96, 96}});
  cockpit.wheel = &bench.wheel(rig, {corner, {128, 16}, {112, 112}});
  cockpit.button_right = &bench.push_button(rig, "steer_right", {corner, {248, 24}, {96, 96}});
  bind_steering(cockpit, touch_area(*cockpit.button_left, "steer_left"),
                touch_area(*cockpit.button_right, "steer_right"));

  auto& pad = row(rig, 0).size(352, 144).at(corner, {gap, 0}).stretch_items();
  cockpit.steering_touch = &pad.object();
  const auto half = [&pad](const char* name, const char* arrow, vec2 side) -> ui::control& {
    auto& area = ui::add<ui::control>(pad, name).grow();
    icon(area, arrow, 112, palette::text.with_alpha(0.7f)).at(side);
    return area;
  };
  // The left half is made in its own statement because C++ doesn't fix the order in which call
  // arguments are evaluated. Made inside the call, it could join the row after the right half and
  // end up on the wrong side.
  auto& left = half("touch_left", "icon_chevron_left", anchor::left);
  bind_steering(cockpit, left, half("touch_right", "icon_chevron_right", anchor::right));
}

void add_shifter(controls_boat& cockpit, control_bench& bench) {
  cockpit.shifter =
      &bench.shifter(*cockpit.rig_center, {anchor::bottom_left, {16, 160}, {128, 176}});
  ui::element& gate = *cockpit.shifter->place;

  auto& upper = ui::add<ui::control>(gate, "shift_up").between({0, 0.5f}, {1, 1});
  // In the handler names the last word is the state of the touch: shift_up_down runs on the press
  // and shift_up_up on the release, while shift_up answers the tap.
  upper.on_tap(call(cockpit, &controls_boat::shift_up))
      .on_press(call(cockpit, &controls_boat::shift_up_down))
      .on_release(call(cockpit, &controls_boat::shift_up_up));
  give_key(upper, key::w, "W", anchor::top_right);

  auto& lower = ui::add<ui::control>(gate, "shift_down").between({0, 0}, {1, 0.5f});
  lower.on_tap(call(cockpit, &controls_boat::shift_down))
      .on_press(call(cockpit, &controls_boat::shift_down_down))
      .on_release(call(cockpit, &controls_boat::shift_down_up));
  give_key(lower, key::s, "S");
}

void add_right_hand(controls_boat& cockpit, control_bench& bench) {
  scene_object& rig = *cockpit.rig_right;
  const vec2 corner = anchor::bottom_right;

  // The controls at the edge are stacked upwards: the pedal ends at 32 + 176 = 208, the horn
  // starts at 232 and ends at 304, and the parachute starts at 328.
  cockpit.pedal = &bench.pedal(rig, {corner, {-24, 32}, {136, 176}});
  auto& pedal = touch_area(*cockpit.pedal, "throttle")
                    .on_press(call(cockpit, &controls_boat::throttle_down))
                    .on_release(call(cockpit, &controls_boat::throttle_up));
  give_key(pedal, key::space, "SPACE", anchor::bottom);

  cockpit.horn = &bench.push_button(rig, "horn", {corner, {-56, 232}, {72, 72}});
  auto& horn = touch_area(*cockpit.horn, "horn")
                   .on_press(call(cockpit, &controls_boat::horn_down))
                   .on_release(call(cockpit, &controls_boat::horn_up));
  give_key(horn, key::h, "H");

  cockpit.parachute = &bench.parachute(rig, {corner, {-48, 328}, {88, 112}});
  touch_area(*cockpit.parachute, "chute").on_tap(call(cockpit, &controls_boat::toggle_chute));

  cockpit.nos_knob =
      &bench.valve(rig, "nos_knob", engine::axis_forward, {corner, {-280, 24}, {88, 88}});
  auto& knob = touch_area(*cockpit.nos_knob, "nos_knob");
  give_key(knob.on_tap(call(cockpit, &controls_boat::toggle_knob)), key::n, "N");

  cockpit.nos_switch = &bench.nos_switch(rig, {corner, {-176, 24}, {88, 128}});
  auto& fire = touch_area(*cockpit.nos_switch, "nos_switch");
  give_key(fire.on_tap(call(cockpit, &controls_boat::toggle_nos)), key::n, "N");
}

void add_dyno(controls_boat& cockpit, control_bench& bench) {
  scene_object& rig = *cockpit.rig_dyno;
  const vec2 corner = anchor::bottom_right;
  cockpit.dyno_throttle = &bench.dyno_throttle(rig, {corner, {-32, 32}, {136, 208}});
  give_key(touch_area(*cockpit.dyno_throttle, "dyno_throttle"), key::space, "SPACE",
           anchor::bottom);
  cockpit.dyno_nos =
      &bench.valve(rig, "nos_canister", engine::axis_up, {corner, {-184, 32}, {72, 152}});
  touch_area(*cockpit.dyno_nos, "dyno_nos");
  // Starts switched off, so whatever offers it has to activate the object first.
  cockpit.dyno_nos->object().set_active(false);
}

}  // namespace

// Needs rig_center, rig_right and rig_dyno set beforehand, as the helpers dereference them at
// once. The bench lives only for this call, while the cockpit keeps pointers to the controls.
void build_controls(controls_boat& cockpit, scene_object& world) {
  control_bench bench{world};
  add_steering(cockpit, bench);
  add_shifter(cockpit, bench);
  add_right_hand(cockpit, bench);
  add_dyno(cockpit, bench);
}

}  // namespace kelvara
