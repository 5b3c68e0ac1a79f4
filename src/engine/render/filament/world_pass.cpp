/*
 * Renders the world through one camera into a texture of its own. The prepare step does nearly all
 * the work: it gathers what is visible, fits the texture to the wanted size, then updates the
 * camera, effects, frame parameters, lights and drawables; render only clears and draws the view.
 * The texture and its target are first made in prepare, so it must run before render and before
 * either of them is asked for.
 */
#include "engine/render/filament/world_pass.h"

#include <filament/Viewport.h>

#include "engine/core/world.h"
#include "engine/render/color_space.h"
#include "engine/render/filament/convert.h"

namespace kelvara::engine::gpu {
namespace {

using filament::View;

constexpr float least_render_scale = 0.1f;
constexpr int least_picture_size = 16;
// Wins back some of the colour that the tone curve takes from sunlit surfaces.
constexpr float grading_saturation = 1.08f;
// Filament divides its grid of lamps in depth between these two distances from the camera.
constexpr float nearest_lamp = 1;
constexpr float farthest_lamp = 200;

filament::ColorGrading* build_grading(filament::Engine& engine) {
  using filament::ColorGrading;
  return ColorGrading::Builder()
      .quality(ColorGrading::QualityLevel::MEDIUM)
      .toneMapping(ColorGrading::ToneMapping::ACES_LEGACY)
      .saturation(grading_saturation)
      .build(engine);
}

}  // namespace

// The lighting is built on the stage's scene, so stage_ must stay declared before lighting_.
world_pass::world_pass(filament::Engine& engine, shader_library& shaders, texture_store& textures)
    : engine_{engine},
      shaders_{shaders},
      textures_{textures},
      grading_{own(engine, build_grading(engine))},
      stage_{engine},
      lighting_{engine, *stage_.scene} {
  stage_.view->setColorGrading(grading_.get());
  stage_.view->setDynamicLightingOptions(nearest_lamp, farthest_lamp);
}

void world_pass::prepare(const camera& viewer, ivec2 screen_size, bool full_scale) {
  const auto& settings = the<render_settings>();
  const frame_view view = frame_view::gather(viewer);

  if (full_scale) {
    resize(screen_size);
  } else {
    // A 1280x720 screen at scale 0.5 gives 640x360. A scale of 0.01 is raised to 0.1, and neither
    // side falls below 16 pixels.
    const float scale = std::clamp(settings.render_scale, least_render_scale, 1.0f);
    resize(glm::max(ivec2{vec2{screen_size} * scale}, least_picture_size));
  }
  aim_camera(view);
  set_effects(settings, view.has_shadows);

  ++frame_.frame;
  frame_.eye = to_filament(vec4{viewer.object().position(), clock().time()});
  // Fog that is switched off goes out with a density of 0, while its colour is filled in either
  // way.
  frame_.fog =
      to_filament(vec4{vec3{to_linear(settings.fog.color)} * settings.exposure,
                       settings.fog.enabled ? settings.fog.density + settings.fog.haze : 0});
  // Lit surfaces get their exposure from the camera, but a clear colour passes through no shading,
  // so it is multiplied in here.
  background_ = {vec3{to_linear(viewer.background)} * settings.exposure, 1};
  lighting_.update(view, settings, frame_);
  // Each material is handed frame_ in this call, so its values have to be set before it.
  update_drawables(view);
  meshes_.end_frame();
  materials_.end_frame();
}

void world_pass::render(filament::Renderer& renderer) {
  renderer.setClearOptions({.clearColor = to_filament(background_), .clear = true});
  renderer.render(stage_.view.get());
}

void world_pass::resize(ivec2 size) {
  using filament::Texture;
  const glm::uvec2 wanted{size};
  if (picture_ && picture_->getWidth() == wanted.x && picture_->getHeight() == wanted.y) {
    return;
  }
  // The target still refers to the old picture, which the next assignment releases, so the target
  // goes first.
  target_.reset();
  picture_ = own(engine_, Texture::Builder()
                              .width(wanted.x)
                              .height(wanted.y)
                              .format(Texture::InternalFormat::RGBA8)
                              .usage(Texture::Usage::COLOR_ATTACHMENT | Texture::Usage::SAMPLEABLE)
                              .build(engine_));
  target_ = own(engine_, filament::RenderTarget::Builder()
                             .texture(filament::RenderTarget::COLOR, picture_.get())
                             .build(engine_));
  // The view was still set to the old target; it must get the new one before the next render.
  stage_.view->setRenderTarget(target_.get());
  stage_.view->setViewport({0, 0, wanted.x, wanted.y});
}

void world_pass::aim_camera(const frame_view& view) {
  const camera& viewer = *view.viewer;
  // The near plane's window is shifted against the screen offset. With half extents of 1, a near
  // clip of 0.1 and an offset of 0.25, the centre is at -0.05 and the window runs from -0.15 to
  // 0.05, so that what lies straight ahead appears a quarter of the picture's width to the right.
  const vec2 half = viewer.half_extent() * view.near_clip;
  const vec2 center = -2.0f * viewer.screen_offset * half;
  filament::Camera& camera = stage_.camera;
  camera.setProjection(filament::Camera::Projection::PERSPECTIVE, center.x - half.x,
                       center.x + half.x, center.y - half.y, center.y + half.y, view.near_clip,
                       viewer.far_clip);
  // Filament's cameras look along -z.
  const quat rotation = mirrored(viewer.object().rotation()) * angle_axis(180, axis_up);
  // Only a rotation is set, because mesh placements and lamp offsets are already relative to the
  // eye; a translation here would count the eye's position twice.
  camera.setModelMatrix(to_filament(glm::mat4_cast(rotation)));
  camera.setExposure(the<render_settings>().exposure);
}

void world_pass::set_effects(const render_settings& settings, bool shadows) {
  View& view = *stage_.view;
  view.setShadowingEnabled(shadows);
  view.setAntiAliasing(settings.fxaa ? View::AntiAliasing::FXAA : View::AntiAliasing::NONE);
  // One sample per pixel means no multisampling.
  view.setSampleCount(
      static_cast<std::uint8_t>(settings.msaa ? settings.current_quality().msaa_samples : 1));
  view.setBloomOptions({.strength = 0.12f,
                        .resolution = 180,
                        .levels = 5,
                        .enabled = settings.bloom,
                        .highlight = 20});
  view.setAmbientOcclusionOptions({.radius = 0.35f, .enabled = settings.ambient_occlusion});
}

void world_pass::update_drawables(const frame_view& view) {
  decltype(drawables_) still_shown;
  std::vector<filament::MaterialInstance*> instances;
  for (const visible_mesh& visible : view.meshes) {
    const mesh_renderer& renderer = *visible.renderer;
    // Three slots with two materials give two entries, and an empty material leaves a null in its
    // place.
    instances.assign(std::min(renderer.mesh->slot_count(), renderer.materials.size()), nullptr);
    for (std::size_t slot = 0; slot < instances.size(); ++slot) {
      if (const auto& look = renderer.materials[slot]) {
        instances[slot] = &materials_.get(look, engine_, shaders_, textures_).update(*look, frame_);
      }
    }
    mesh_buffers& buffers = meshes_.get(renderer.mesh, engine_);
    buffers.update(*renderer.mesh);

    // Moves last frame's drawable across without rebuilding it. For a renderer that had none,
    // extract gives an empty node, which insert ignores, and try_emplace then makes a new
    // drawable.
    still_shown.insert(drawables_.extract(&renderer));
    drawable& shown = still_shown.try_emplace(&renderer, engine_, *stage_.scene).first->second;
    shown.update(visible, buffers, instances);
  }
  // Whatever is still in the old map was not shown this frame and is destroyed here.
  drawables_ = std::move(still_shown);
}

}  // namespace kelvara::engine::gpu
