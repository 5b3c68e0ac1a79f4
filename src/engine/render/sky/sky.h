#pragma once

#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/render/sky/sky_look.h"

namespace kelvara::engine {

class lens_flare;
class light;
class sky_dome;
struct environment;

/// The open-air sky and the light that comes from it. Set the hour and the weather at any time;
/// the dome, the sun, the fog and the image-based light follow in the late step.
class sky : public component {
 public:
  sky();

  /// From 0 to 24. It does not advance by itself.
  float hour = 12;
  sky_weather weather;
  /// Takes the hour from the device's clock when the sky starts.
  bool use_device_time = false;
  /// Whether it sets the environment, and the fog's colour and haze, of `render_settings`.
  bool drives_ambient = true;
  bool drives_fog = true;
  /// The land around the lake, as the water and chrome reflect it.
  color shore_color = color::hex(0x3F5A32);

  /// Sets the hour to the local time of day, now.
  void set_device_time();

  /// These three may each be switched off. By night the light is the moon's.
  scene_object& dome() const;
  light& sun() const { return *sun_; }
  lens_flare& sun_flare() const { return *flare_; }

  void on_attach() override;
  void on_start() override;
  void on_late_update() override;
  void on_disable() override;

 private:
  struct conditions {
    float hour = 0;
    sky_weather weather;
    color shore_color;

    bool operator==(const conditions&) const = default;
  };

  void relight();

  sky_almanac almanac_;
  sky_dome* dome_ = nullptr;
  light* sun_ = nullptr;
  lens_flare* flare_ = nullptr;
  std::optional<conditions> shown_;
  sky_look look_;
  std::shared_ptr<const environment> environment_;
};

}  // namespace kelvara::engine
