/*
 * Plays a dyno run over figures that are already worked out: the torque and horsepower curves come
 * from the boat's dyno profile, and the run only uncovers them. Holding the button sets a throttle
 * target, on_update eases the throttle towards it, and the throttle times rpm_max drives the
 * charts, the engine on the stand and the odometer. Passing full_throttle starts end_dyno, which
 * records the run and then brings up the results. pulling_ is true only between load_metadata and
 * that moment, or until the screen is disabled.
 */
#include "garage/tuning/tuning_dyno.h"

#include <algorithm>
#include <utility>

#include "boat_model/boat_profile.h"
#include "engine/anim/animator.h"
#include "engine/core/text.h"
#include "engine/ui/ui.h"
#include "framework/camera/zu_camera.h"
#include "framework/easing.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/prep/prep.h"
#include "garage/tuning/dyno_stand.h"
#include "racing/rewards/achievements.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"
#include "simulation/cockpit/cockpit_control.h"
#include "simulation/cockpit/controls_boat.h"
#include "simulation/engine/engine_model.h"

namespace kelvara {
namespace {

// The eased throttle counts as full above this share, so the run does not wait for it to arrive at
// exactly 1.
constexpr float full_throttle = 0.95f;
constexpr float chart_end_rpm = 10000;
constexpr float odometer_limit = 9999;
constexpr float odometer_seconds = 0.1f;
constexpr float wind_down_seconds = 1;
constexpr float buffer_seconds = 3;
constexpr float release_pitch = 0.75f;
constexpr float achievement_horsepower = 2500;

controls_boat& controls() {
  return *ui_hud::instance->controls_boat;
}

std::vector<vec2> entries_of(std::span<const data_point> points) {
  std::vector<vec2> entries;
  for (const data_point& point : points) {
    entries.emplace_back(point.index, point.value);
  }
  return entries;
}

/// The mixture, held level from either end of its curve to the edge of the chart.
std::vector<vec2> fuel_map(std::span<const data_point> curve) {
  std::vector<vec2> entries = entries_of(curve);
  // An empty curve gives a level line at 0 from one edge of the chart to the other.
  entries.insert(entries.begin(), vec2{0, curve.empty() ? 0 : curve.front().value});
  entries.emplace_back(chart_end_rpm, curve.empty() ? 0 : curve.back().value);
  return entries;
}

// Copies the curve up to rpm and closes it with a point worked out between its neighbours, so that
// the line grows smoothly instead of jumping from point to point. With points at (2000, 100) and
// (3000, 200) and an rpm of 2500, the share is 0.5 and the line ends at (2500, 150). The points
// must be in rising order of x, since the first one past rpm ends the copy.
void trace(ui::chart_data_set& line, const std::vector<vec2>& curve, float rpm) {
  line.entries.clear();
  for (const vec2& point : curve) {
    if (point.x > rpm && !line.entries.empty()) {
      const vec2 last = line.entries.back();
      line.entries.push_back(glm::mix(last, point, (rpm - last.x) / (point.x - last.x)));
      return;
    }
    line.entries.push_back(point);
  }
}

}  // namespace

void tuning_dyno::toggle_dyno() {
  // Checked before the primed flag is cleared, so a boat without engine_A leaves the flag as it
  // was.
  if (studio().boat->engine_A == nullptr) {
    return;
  }
  // The dyno measures the boat as the player tuned it, so it never touches a curve.
  if (std::exchange(zu::core->save->timed_free_dyno_primed, false)) {
    zu::core->save->save_core_data();
  }
  ui_hud::instance->switch_menu(menu_state::prep_boat_tuning_dyno, true);
}

void tuning_dyno::load_metadata() {
  // The order matters from here on: the stats come before load_curves reads the dyno profile, the
  // stand is loaded before toggle_view uses its engine, and the curves are filled before
  // draw_up_to traces them.
  current_profile().load_stats();
  stand->load_engine();
  zu::core->camera->lerp(stand->camera_target, 1);
  zu::core->camera->load_profile("engine");
  zu::core->audio->snapshot("duck_music", golden_minor);
  controls().load_dyno_controls();
  controls().dyno_throttle->set_lit(false);

  pulling_ = true;
  // Both start from rest, whatever throttle an earlier run left behind.
  dyno_throttle = dyno_throttle_target = 0;
  instructions->show();
  buffer->hide();
  results->hide();
  // The engine is shown whole on its frame; the see-through view is one tap away.
  toggle_view(false);
  load_curves();
  draw_up_to(0);
}

void tuning_dyno::load_curves() {
  const boat_profile& boat = current_profile();
  const dyno_profile& dyno = boat.dyno_profile;
  torque_ = entries_of(dyno.torque_calculated);
  horsepower_ = entries_of(dyno.horsepower_calculated);
  fuel_ = fuel_map(boat.engine_profile().tuning_profile().config_fuel);
  // Both charts share one rpm axis, so a point on the fuel map lines up with the power above the
  // same revs.
  graph_dyno->horizontal.max = graph_fuel->horizontal.max = dyno.rpm_max;
  // The higher of the two peaks sets the scale, so that both lines fit: 600 horsepower and 750 of
  // torque give 750.
  graph_dyno->vertical.max = std::max(dyno.hp_max, dyno.tq_max);

  // Whole figures, as a dyno sheet prints them: the model's fractions of a horsepower are noise.
  hp_max->set_text(engine::format_fixed(dyno.hp_max, 0));
  hp_avg->set_text(engine::format_fixed(dyno.hp_avg, 0));
  tq_max->set_text(engine::format_fixed(dyno.tq_max, 0));
  tq_avg->set_text(engine::format_fixed(dyno.tq_avg, 0));
}

void tuning_dyno::draw_up_to(float rpm) {
  trace(graph_dyno->data_sets[0], torque_, rpm);
  trace(graph_dyno->data_sets[1], horsepower_, rpm);
  trace(graph_fuel->data_sets[0], fuel_, rpm);
}

void tuning_dyno::dyno_down() {
  work_throttle(true);
}

void tuning_dyno::dyno_up() {
  work_throttle(false);
}

void tuning_dyno::work_throttle(bool held) {
  // After the run has ended the button does nothing, so letting go of it neither plays the release
  // nor changes the target that end_dyno set.
  if (!pulling_) {
    return;
  }
  dyno_throttle_target = held ? 1 : 0;
  zu::core->audio->Play("fx_throttle", held ? 1 : release_pitch);
  cockpit_control& lever = *controls().dyno_throttle;
  lever.anim->restart(held ? "clutch" : "unclutch");
  lever.set_lit(held);
  lever.spark();
}

void tuning_dyno::toggle_view(bool internal) {
  button_view_internal->show(!internal);
  button_view_external->show(internal);
  if (internal) {
    stand->engine->rendering_isolate("dyno");
  } else {
    stand->engine->rendering_restore();
  }
}

void tuning_dyno::on_update() {
  const float rpm_max = current_profile().dyno_profile.rpm_max;
  dyno_throttle = ease(dyno_throttle, dyno_throttle_target, golden_minor);
  // Once the run is over the charts are no longer redrawn and keep their curves, while the stand
  // and the odometer below still follow the falling throttle.
  if (pulling_) {
    controls().dyno_throttle->anim->set_float("throttle", dyno_throttle);
    if (dyno_throttle > full_throttle) {
      start(end_dyno());
    }
    draw_up_to(dyno_throttle * rpm_max);
  }
  stand->set_throttle(dyno_throttle, rpm_max);
  update_odometer(dyno_throttle * rpm_max);
}

void tuning_dyno::update_odometer(float rpm) {
  dyno_odometer_timer -= zu::deltaTime;
  if (dyno_odometer_timer < 0) {
    dyno_odometer_timer = odometer_seconds;
    // Held to four digits: 10400 rpm reads 9999. The text changes about ten times a second, so
    // that it can be read.
    dyno_odometer->set_text(std::to_string(static_cast<int>(std::min(rpm, odometer_limit))));
  }
}

routine tuning_dyno::end_dyno() {
  pulling_ = false;
  // The throttle jumps from just over 0.95 to 1, so that charts drawn from it reach rpm_max. The
  // target of 0 then lets the engine wind down.
  dyno_throttle = 1;
  dyno_throttle_target = 0;
  controls().turn_off();
  zu::core->audio->Play("fx_gear_change");
  zu::core->audio->Play("fx_green");
  instructions->hide();
  button_view_internal->hide();
  button_view_external->hide();

  // Recorded before the wait, which the player is free to walk away from.
  boat_profile& boat = current_profile();
  boat.engine_profile().tuning_profile().dyno_updated = true;
  save_or_report(boat);
  if (boat.dyno_profile.hp_max >= achievement_horsepower) {
    zu::core->menu->achievements->add_value("dyno_2500", 1);
  }

  // The results appear four seconds after the pull ends: one with nothing shown, then three with
  // the buffer.
  co_await seconds(wind_down_seconds);
  buffer->show();
  co_await seconds(buffer_seconds);
  buffer->hide();
  results->show();
}

// May come in the middle of a run or after one. unload_engine returns at once when the bed is
// empty, so this also works if no engine was loaded.
void tuning_dyno::on_disable() {
  pulling_ = false;
  controls().turn_off();
  stand->unload_engine();
}

}  // namespace kelvara
