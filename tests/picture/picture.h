#pragma once

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/filament/renderer.h"
#include "engine/render/render_settings.h"

namespace kelvara::engine {

/// A drawn frame, read in screen pixels from the bottom left.
struct picture {
  texture image;

  /// Each channel from 0 to 255.
  vec3 at(ivec2 pixel) const {
    const auto first =
        static_cast<std::size_t>((image.height - 1 - pixel.y) * image.width + pixel.x) * 4;
    return {image.pixels.at(first), image.pixels.at(first + 1), image.pixels.at(first + 2)};
  }

  float brightness(ivec2 pixel) const { return glm::dot(at(pixel), vec3{1.0f / 3}); }

  /// "red", "green" or "blue" where one clearly leads, and otherwise "grey".
  std::string hue(ivec2 pixel) const {
    constexpr float lead = 40;
    const vec3 value = at(pixel);
    const std::array names{"red", "green", "blue"};
    for (int channel = 0; channel < 3; ++channel) {
      if (value[channel] > std::max(value[(channel + 1) % 3], value[(channel + 2) % 3]) + lead) {
        return names.at(channel);
      }
    }
    return "grey";
  }
};

/// A world with a camera at its origin and a renderer.
struct picture_test : ::testing::Test {
  ~picture_test() override { EXPECT_EQ(logged.errors, std::vector<std::string>{}); }

  picture shoot() {
    scene.step(0.02f);
    return {screen.capture()};
  }

  ivec2 pixel_of(vec3 point) const { return vec2{viewer.world_to_screen(point)}; }

  log::capture logged;
  world scene;
  renderer screen;
  render_settings& settings = the<render_settings>();
  camera& viewer = scene.root().add_child("camera").add<camera>();
};

}  // namespace kelvara::engine
