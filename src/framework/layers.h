#pragma once

// The render layers of the 3D scene.
namespace kelvara::layers {

inline constexpr int scenery = 0;
/// Race landscapes, culled at a distance that follows the weather.
inline constexpr int terrain = 8;
/// The 3D controls, drawn over the scene by their own camera.
inline constexpr int cockpit = 9;

}  // namespace kelvara::layers
