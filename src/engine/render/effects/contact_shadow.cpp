/*
 * Keeps one flat, textured patch in step with its object after each late update. The patch is made
 * on the first update with a device that draws, hidden on disable and shown again by the next
 * update.
 */
#include "engine/render/effects/contact_shadow.h"

#include "engine/core/world.h"
#include "engine/render/effects/effect_materials.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"

namespace kelvara::engine {
namespace {

// In metres.
constexpr float lift = 0.015f;
constexpr float starts_to_shrink = 1;
constexpr float vanishes = 6;

}  // namespace

void contact_shadow::on_late_update() {
  if (!world::current().device.draws) {
    return;
  }
  if (patch_ == nullptr) {
    create_patch();
  }
  vec3 centre = object().transform_point(offset);
  // At 3.5 m above the ground the share is (3.5 - 6) / (1 - 6) = 0.5, which halves the width and
  // the length.
  const float share = ground ? inverse_lerp(vanishes, starts_to_shrink, centre.y - *ground) : 1;
  centre.y = ground.value_or(centre.y) + lift;
  patch_->set_active(share > 0);
  patch_->set_layer(object().layer());
  patch_->set_local_position(centre);
  // Only the heading is copied, so the patch stays level when the object pitches or rolls.
  patch_->set_local_euler({0, object().euler().y, 0});
  patch_->set_local_scale({size.x * share, 1, size.y * share});
}

void contact_shadow::on_disable() {
  if (patch_ != nullptr) {
    patch_->set_active(false);
  }
}

void contact_shadow::on_destroy() {
  if (patch_ != nullptr) {
    patch_->destroy();
    patch_ = nullptr;
  }
}

void contact_shadow::create_patch() {
  material look = effect_materials::unlit("particles/shadow", blend_mode::transparent);
  look.set_main_color(colors::black.with_alpha(opacity_));
  // It hangs from the root, so `on_destroy` has to remove it.
  patch_ = &world::current().root().add_child(object().name() + " shadow");
  auto& renderer = patch_->add<mesh_renderer>(mesh_shapes::grid({1, 1}, 1), std::move(look));
  renderer.cast_shadows = false;
  renderer.receive_shadows = false;
  renderer.draw_order = 1;
}

}  // namespace kelvara::engine
