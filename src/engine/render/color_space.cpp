/*
 * Converts by the piecewise sRGB curve, with a straight segment near black and a power above it.
 */
#include "engine/render/color_space.h"

namespace kelvara::engine {
namespace {

// A channel of 0.5 decodes to about 0.214, and `encode` undoes it.
float decode(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float encode(float channel) {
  return channel <= 0.0031308f ? channel * 12.92f : 1.055f * std::pow(channel, 1 / 2.4f) - 0.055f;
}

}  // namespace

vec4 to_linear(color srgb) {
  return {decode(srgb.r), decode(srgb.g), decode(srgb.b), srgb.a};
}

color from_linear(vec4 linear) {
  return {encode(linear.r), encode(linear.g), encode(linear.b), linear.a};
}

}  // namespace kelvara::engine
