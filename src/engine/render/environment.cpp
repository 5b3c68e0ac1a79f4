/*
 * Both factories end in from_function, uniform by wrapping one constant radiance in a lambda.
 */
#include "engine/render/environment.h"

#include <utility>

namespace kelvara::engine {

std::shared_ptr<const environment> environment::from_function(radiance_function radiance,
                                                              int resolution) {
  return std::make_shared<const environment>(environment{std::move(radiance), resolution});
}

std::shared_ptr<const environment> environment::uniform(vec3 radiance) {
  constexpr int flat_resolution = 16;
  // The capture is by value, because the function is called after this returns.
  return from_function([radiance](vec3) { return radiance; }, flat_resolution);
}

}  // namespace kelvara::engine
