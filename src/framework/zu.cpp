/*
 * Starts the game's managers and publishes the values that other code reads each frame.
 * `on_attach()` makes the object reachable as `zu::core`, `on_start()` loads the managers in
 * order, and `on_update()` refreshes the clock, the tilt and, while a pan area is held, the drag.
 * The clock and pan values are static, so they outlive the object and are set afresh on attaching.
 */
#include "framework/zu.h"

#include "boat_model/machine/zu_machine.h"
#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "framework/camera/zu_camera.h"
#include "framework/easing.h"
#include "framework/menus/zu_menu.h"
#include "framework/pools/zu_object.h"
#include "framework/sound/zu_audio.h"
#include "garage/custom/zu_custom.h"
#include "online/match/zu_photon.h"
#include "online/zu_mobile.h"
#include "racing/rewards/achievements.h"
#include "saves/zu_save.h"
#include "saves/zu_settings.h"
#include "simulation/weather/zu_weather.h"

namespace kelvara {
namespace {

float tilt_of(float acceleration) {
  return std::clamp(acceleration * golden * golden, -1.0f, 1.0f);
}

}  // namespace

zu::~zu() {
  core = nullptr;
}

void zu::on_attach() {
  core = this;
  panning = false;
  // Published here too, so that the clock is valid before the first update.
  publish_clock();
}

void zu::on_start() {
  publish_clock();
  // The saved data comes first, ahead of the settings and managers that are set up after it.
  save->load_core_data();
  settings->update_all();
  audio->load_metadata();
  camera->load_metadata();
  objects->load_metadata();
  machine->load_metadata();
  menu->load_metadata();
  weather->load_metadata();
  custom->load_metadata();

  mobile->init();

  mobile->photon->init();

  save->load_achievements();
  save->load_logs();
  // The panel shows what the achievement file holds, so it is filled once that has been read
  // rather than with the rest of the menu.
  menu->achievements->load_metadata();

  engine::the<engine::render_settings>().fog.enabled = true;
  // Raised after the loading above, so listeners may use the managers; the save's notices come
  // last.
  EVENT_start_game.raise();
  save->tell_notices();
}

void zu::on_update() {
  publish_clock();
  // A device without an accelerometer reads as zero, and if it was also calibrated that way the
  // tilt stays 0.
  currentAcceleration = engine::input().acceleration.value_or(vec3{}) - initialAcceleration;
  side_tilt = tilt_of(currentAcceleration.x);
  vertical_tilt = tilt_of(currentAcceleration.y);
  if (panning) {
    sample_pan();
  }
}

void zu::touch_pan_hold() {
  panning = true;
  // Otherwise the drag would begin with a jump from wherever the last one ended.
  prev_position = engine::input().mouse_position();
  delta_position = {};
  // Samples at once, so the values are fresh in the frame the hold begins.
  sample_pan();
}

void zu::touch_pan_release() {
  // Only the sampling stops; the last position and deltas stay published.
  panning = false;
}

void zu::recalibrate_gyro() {
  initialAcceleration = engine::input().acceleration.value_or(vec3{});
  // The next frame turns it into a lean of zero.
  currentAcceleration = initialAcceleration;
}

void zu::publish_clock() {
  const engine::world& world = engine::world::current();
  deltaTime = world.clock.real_delta_time();
  deltaTime_scaled = world.clock.delta_time();
  time = static_cast<float>(world.clock.time());
  now = world.calendar.now();
  screen = world.device.screen_size;
}

void zu::sample_pan() {
  const engine::input_state& input = engine::input();
  if (!input.touches().empty()) {
    delta_position = input.touches().front().delta;
    prev_position = input.touches().front().position;
  } else if (input.mouse_held()) {
    // Previous minus current: a mouse moving from x = 100 to 130 gives -30.
    delta_position = prev_position - input.mouse_position();
    prev_position = input.mouse_position();
  }
  // Shares make a drag independent of resolution: 96 pixels on a screen 1920 wide are 0.05.
  normalized_position = prev_position / screen;
  normalized_delta_position = delta_position / screen;
}

}  // namespace kelvara
