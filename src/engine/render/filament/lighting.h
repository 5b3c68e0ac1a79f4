#pragma once

#include <deque>
#include <optional>

#include <filament/Scene.h>

#include "engine/render/filament/image_light.h"
#include "engine/render/filament/material_binding.h"
#include "engine/render/frame_view.h"
#include "engine/render/render_settings.h"

namespace kelvara::engine::gpu {

/// Keeps the sun, the lamps and the image-based light of Filament's scene as the game's are.
class lighting {
 public:
  lighting(filament::Engine& engine, filament::Scene& scene);

  /// Also describes the lamps in `frame`, for the shaders that do their own lighting.
  void update(const frame_view& view, const render_settings& settings, frame_parameters& frame);

 private:
  void update_environment(const render_settings& settings);
  void update_sun(const light* sun, const quality_level& quality);
  void update_lamps(const std::vector<visible_lamp>& lamps, float exposure,
                    frame_parameters& frame);

  filament::Engine& engine_;
  filament::Scene& scene_;
  entity sun_;
  std::deque<entity> lamps_;
  std::shared_ptr<const environment> environment_;
  std::optional<image_light> image_light_;
};

}  // namespace kelvara::engine::gpu
