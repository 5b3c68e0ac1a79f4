/*
 * Keeps a light in the shared roster from its enabling until its disabling.
 */
#include "engine/render/light.h"

#include "engine/core/world.h"

namespace kelvara::engine {

void light::on_enable() {
  the<roster<light>>().join(*this);
}

void light::on_disable() {
  the<roster<light>>().leave(*this);
}

}  // namespace kelvara::engine
