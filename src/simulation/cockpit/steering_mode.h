#pragma once

namespace kelvara {

/// How the player steers: the 3D wheel, touch buttons or the tilt of the device.
enum class steering_mode { touch_3D, touch, tilt };

}  // namespace kelvara
