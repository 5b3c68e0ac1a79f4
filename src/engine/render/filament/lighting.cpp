/*
 * Copies the game's sun, lamps and environment into Filament on each update, and packs the same
 * lamps into frame vectors for shaders that do their own lighting. The light entities join the
 * scene in the constructor and stay there; updates create, change or destroy their light
 * components. Both forms of a lamp take strength and cone angle from the same helpers, but only
 * the packed form is multiplied by the exposure.
 */
#include "engine/render/filament/lighting.h"

#include <span>

#include <filament/LightManager.h>

#include "engine/render/color_space.h"
#include "engine/render/filament/convert.h"

namespace kelvara::engine::gpu {
namespace {

using filament::LightManager;

constexpr float default_environment = 0.35f;
// A lamp has its stated intensity at this share of its range.
constexpr float nominal_reach = 1.0f / 3;
// The share of a spot light's cone that is fully lit.
constexpr float spot_core = 0.6f;

// How a lamp lights a white surface one metre away.
float strength_of(const light& lamp) {
  // A range of 9 and an intensity of 2 give 2 * 3 * 3 = 18, which the inverse square law brings
  // back to 2 at 3 metres.
  const float distance = lamp.range * nominal_reach;
  return lamp.intensity * distance * distance;
}

// Half the full cone, in radians. The clamp keeps it above zero, where describe would divide by
// zero, and below a right angle.
float outer_angle_of(const light& spot) {
  return glm::radians(std::clamp(spot.spot_angle, 1.0f, 179.0f)) / 2;
}

void describe(const visible_lamp& lamp, float exposure, std::span<filament::math::float4> vectors) {
  const light& source = *lamp.source;
  float cone_scale = 0;
  float cone_offset = 1;
  if (source.type == light_type::spot) {
    const float outer = outer_angle_of(source);
    // Maps the cosine of the angle from the axis to 1 at the core's edge and 0 at the outer edge.
    // A 60 degree spot has an outer angle of 30 and a core of 18, so the scale is about 11.76 and
    // the offset about -10.18. A point lamp's 0 and 1 give 1 in any direction.
    cone_scale = 1 / (std::cos(outer * spot_core) - std::cos(outer));
    cone_offset = -std::cos(outer) * cone_scale;
  }
  const vec3 radiance = vec3{to_linear(source.color)} * strength_of(source) * exposure;
  vectors[0] = {to_filament(mirrored(lamp.offset)), 1 / (source.range * source.range)};
  vectors[1] = {to_filament(radiance), cone_offset};
  vectors[2] = {to_filament(mirrored(source.object().forward()) * cone_scale), 0};
}

void build_lamp(filament::Engine& engine, utils::Entity entity, const visible_lamp& lamp) {
  const light& source = *lamp.source;
  const bool spot = source.type == light_type::spot;
  // A light's type is fixed when it is built, and this entity may have held the other type last
  // frame.
  engine.getLightManager().destroy(entity);
  LightManager::Builder{spot ? LightManager::Type::SPOT : LightManager::Type::POINT}
      .position(to_filament(mirrored(lamp.offset)))
      .direction(to_filament(mirrored(source.object().forward())))
      .color(to_filament(vec3{to_linear(source.color)}))
      .intensityCandela(strength_of(source) * pi)
      .falloff(source.range)
      .spotLightCone(outer_angle_of(source) * spot_core, outer_angle_of(source))
      .build(engine, entity);
}

}  // namespace

lighting::lighting(filament::Engine& engine, filament::Scene& scene)
    : engine_{engine}, scene_{scene}, sun_{engine} {
  // The sun stays in the scene even when it is dark, so that no shader needs a second variant.
  LightManager::Builder{LightManager::Type::DIRECTIONAL}.intensity(0).build(engine, sun_);
  scene.addEntity(sun_);
  // A deque builds the entities in place, which matters because they cannot be copied or moved.
  for (std::size_t index = 0; index < frame_view::max_lamps; ++index) {
    scene.addEntity(lamps_.emplace_back(engine));
  }
}

void lighting::update(const frame_view& view, const render_settings& settings,
                      frame_parameters& frame) {
  update_environment(settings);
  update_sun(view.sun, settings.current_quality());
  update_lamps(view.lamps, settings.exposure, frame);
}

void lighting::update_environment(const render_settings& settings) {
  // Environments are compared by address, and holding the pointer keeps that address from being
  // reused. The first call builds a light even when the setting is null.
  if (!image_light_ || environment_ != settings.environment) {
    environment_ = settings.environment;
    image_light_.emplace(
        engine_, environment_ ? *environment_ : *environment::uniform(vec3{default_environment}));
    scene_.setIndirectLight(&image_light_->light());
  }
  image_light_->light().setIntensity(settings.environment_intensity);
}

void lighting::update_sun(const light* sun, const quality_level& quality) {
  LightManager& lights = engine_.getLightManager();
  const LightManager::Instance instance = lights.getInstance(sun_);
  // Filament ignores a sun with no light at all.
  constexpr float faintest = 1e-6f;
  // A white surface reflects its illuminance divided by pi, so the factor makes an intensity of 1
  // light it to 1.
  lights.setIntensity(instance, sun ? sun->intensity * pi : faintest);
  if (sun == nullptr) {
    return;
  }
  lights.setDirection(instance, to_filament(mirrored(sun->object().forward())));
  lights.setColor(instance, to_filament(vec3{to_linear(sun->color)}));
  lights.setShadowCaster(instance, quality.shadow_map_size > 0);
  if (quality.shadow_map_size > 0) {
    LightManager::ShadowOptions options;
    options.mapSize = static_cast<std::uint32_t>(quality.shadow_map_size);
    options.shadowFarHint = quality.shadow_distance;
    lights.setShadowOptions(instance, options);
  }
}

void lighting::update_lamps(const std::vector<visible_lamp>& lamps, float exposure,
                            frame_parameters& frame) {
  frame.lamp_count = static_cast<std::int32_t>(lamps.size());
  for (std::size_t index = 0; index < lamps_.size(); ++index) {
    if (index < lamps.size()) {
      build_lamp(engine_, lamps_[index], lamps[index]);
      describe(lamps[index], exposure,
               std::span{frame.lamps}.subspan(index * frame_parameters::vectors_per_lamp));
    } else {
      // The entity stays in the scene without a light; its vectors in frame are not cleared but
      // lie beyond lamp_count.
      engine_.getLightManager().destroy(lamps_[index]);
    }
  }
}

}  // namespace kelvara::engine::gpu
