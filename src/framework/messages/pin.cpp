/*
 * Colours one marker through its renderer, so pins can differ in tint.
 */
#include "framework/messages/pin.h"

#include "engine/render/mesh_renderer.h"

namespace kelvara {

void pin::set_color(color value) {
  if (renderer != nullptr) {
    renderer->own_material().set_main_color(value);
  }
}

}  // namespace kelvara
