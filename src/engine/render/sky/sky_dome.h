#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/sky/sky_look.h"

namespace kelvara::engine {

class mesh_renderer;
struct texture;

/// Where a cloud panorama holds a heading and an elevation, both in radians.
vec2 cloud_uv(float heading, float elevation);

/// The picture of the sky, kept around the camera: colours, clouds, sun, moon and stars.
class sky_dome : public component {
 public:
  /// Returns the cloud panorama that it now shows.
  std::shared_ptr<const texture> show(const sky_look& look);

  void on_attach() override;
  void on_late_update() override;
  int step_order() const override { return 10000; }

 private:
  mesh_renderer& add_part(const char* name, int draw_order);
  void show_night_lights(const sky_look& look);

  mesh_renderer* vault_ = nullptr;
  mesh_renderer* stars_ = nullptr;
  mesh_renderer* moon_ = nullptr;
  std::string cloud_name_;
  std::shared_ptr<const texture> clouds_;
};

}  // namespace kelvara::engine
