#pragma once

#include "engine/core/date_time.h"
#include "framework/prelude.h"

namespace kelvara {

class zu_audio;
class zu_camera;
class zu_custom;
class zu_machine;
class zu_menu;
class zu_mobile;
class zu_object;
class zu_save;
class zu_settings;
class zu_weather;

/// The root of the game, reached as `zu::core`. It starts the managers in their fixed order and
/// publishes the frame's clock, tilt and panning before anything else steps.
class zu : public component {
 public:
  static inline zu* core = nullptr;

  /// Real seconds since the last frame: eased motion runs on while the game is paused.
  static inline float deltaTime = 0;
  static inline float deltaTime_scaled = 0;
  static inline float time = 0;
  static inline engine::date_time now;
  /// In pixels.
  static inline vec2 screen;

  // The last sample taken while a pan area was held, in pixels and as shares of the screen.
  // A finger's delta points the way it moved, the mouse's the opposite way.
  static inline bool panning = false;
  static inline vec2 prev_position;
  static inline vec2 delta_position;
  static inline vec2 normalized_position;
  static inline vec2 normalized_delta_position;

  void touch_pan_hold();
  void touch_pan_release();
  /// Takes the way the device is held now as level.
  void recalibrate_gyro();

  zu_mobile* mobile = nullptr;
  zu_menu* menu = nullptr;
  zu_save* save = nullptr;
  zu_audio* audio = nullptr;
  zu_camera* camera = nullptr;
  zu_weather* weather = nullptr;
  zu_custom* custom = nullptr;
  zu_object* objects = nullptr;
  zu_machine* machine = nullptr;
  zu_settings* settings = nullptr;

  /// In g: how far the device leans from the way it was held at the last calibration.
  vec3 currentAcceleration;
  /// From -1 to 1.
  float side_tilt = 0;
  float vertical_tilt = 0;

  /// Raised once, when every manager is ready.
  event<> EVENT_start_game;

  ~zu() override;
  void on_attach() override;
  void on_start() override;
  void on_update() override;
  int step_order() const override { return -1000; }

 private:
  void publish_clock();
  void sample_pan();

  vec3 initialAcceleration;
};

}  // namespace kelvara
