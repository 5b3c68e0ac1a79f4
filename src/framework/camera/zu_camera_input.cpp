/*
 * Turns mouse, touch, wheel, pinch and accelerometer input into camera motion. Orbiting is pulled:
 * HandleAxisInputDelegate answers with the current step while the registered touchbox reports
 * inside. Panning and zooming instead move targets, and update_pan eases the rotation towards its
 * own. read_mouse has to run before both in a frame, since they use the mouse step that it stores.
 */
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/rig/camera_rig.h"
#include "framework/camera/zu_camera.h"
#include "framework/easing.h"
#include "framework/widgets/touchbox.h"

namespace kelvara {
namespace {

constexpr std::string_view axis_across = "Mouse X";
constexpr std::string_view axis_up = "Mouse Y";
constexpr float pixels_per_axis_unit = 10;

constexpr float zoom_per_pinch_pixel = 0.001618f;
constexpr float zoom_per_wheel_notch = 0.1f;

constexpr float pan_degrees_per_pixel = 0.1618f;
constexpr float pan_pitch_limit = 55;
constexpr float pan_rate = 16;

constexpr float gyro_lag = 0.24f;
// Degrees per unit of eased acceleration, before gyro_gain: 0.4 units give 0.4 * 112.5 = 45
// degrees of pitch.
constexpr float gyro_pitch_degrees = 45 / 0.4f;
constexpr float gyro_roll_degrees = 1.24f * -50 / 0.4f;

}  // namespace

// Clears the flag on the incoming box, so a leftover inside does not steer the camera before the
// box reports again. Null is allowed and stops orbit input.
void zu_camera::register_touchbox(kelvara::touchbox* box) {
  if (box != nullptr) {
    box->inside = false;
  }
  touchbox = box;
}

// These two names are the only ones that HandleAxisInputDelegate accepts.
void zu_camera::enable_orbit_cam() {
  vcam_freelook->x_axis.name = axis_across;
  vcam_freelook->y_axis.name = axis_up;
}

void zu_camera::disable_orbit_cam() {
  vcam_freelook->x_axis.name.clear();
  vcam_freelook->y_axis.name.clear();
}

void zu_camera::touch_pan_hold() {
  panning = true;
}

// A drag starts at the press, not where the pointer was the frame before.
void zu_camera::read_mouse() {
  const engine::input_state& input = engine::input();
  const vec2 position = input.mouse_position();
  // A press at (300, 200) gives a zero step, and a move to (310, 200) in the next frame gives (10,
  // 0).
  mouse_step_ = input.mouse_held() ? position - last_mouse_.value_or(position) : vec2{};
  last_mouse_ = input.mouse_held() ? std::optional{position} : std::nullopt;
}

void zu_camera::zoom_by_wheel(float notches) {
  zoom_target = engine::clamp01(zoom_target - notches * zoom_per_wheel_notch);
}

void zu_camera::read_pinch() {
  const auto& fingers = engine::input().touches();
  if (fingers.size() != 2) {
    return;
  }
  const vec2 span = fingers[0].position - fingers[1].position;
  // Taking each finger's delta back off gives last frame's span. Fingers 300 pixels apart that are
  // now 200 apart have closed by 100, which raises zoom_target by 0.1618; spreading them lowers
  // it.
  const vec2 span_before = span - (fingers[0].delta - fingers[1].delta);
  const float closed = glm::length(span_before) - glm::length(span);
  zoom_target = engine::clamp01(zoom_target + closed * zoom_per_pinch_pixel);
}

void zu_camera::update_pan() {
  const engine::input_state& input = engine::input();
  if (panning) {
    const vec2 step = input.touches().empty() ? -mouse_step_ : input.touches().front().delta;
    camera_rotation_target += vec3{step.y, step.x, 0} * pan_degrees_per_pixel;
    // The limit is put on the target, so a drag past 55 degrees stores no excess that must be
    // dragged back first.
    camera_rotation_target.x =
        std::clamp(camera_rotation_target.x, -pan_pitch_limit, pan_pitch_limit);
  }
  // Runs after the hold ends too, so the camera still glides to where the drag left its target.
  camera_rotation = ease(camera_rotation, camera_rotation_target, pan_rate);
  if (camera_rotation_transform != nullptr) {
    camera_rotation_transform->set_local_euler(camera_rotation);
  }
}

float zu_camera::HandleAxisInputDelegate(const std::string& axis) const {
  if (touchbox == nullptr || !touchbox->inside) {
    return 0;
  }
  if (axis != axis_across && axis != axis_up) {
    log::error("Input <{}> not recognized.", axis);
    return 0;
  }
  const auto& fingers = engine::input().touches();
  // With no finger or several, the mouse step counts instead. A step of 25 pixels comes out as 2.5
  // axis units.
  const vec2 step = fingers.size() == 1 ? fingers.front().delta : mouse_step_;
  return (axis == axis_across ? step.x : step.y) / pixels_per_axis_unit;
}

// The rig has just placed the camera, so the lean is an offset and does not add up.
void zu_camera::on_late_update() {
  const auto& acceleration = engine::input().acceleration;
  if (!acceleration || brain->live_camera() == nullptr) {
    return;
  }
  // The rate is 1 / 0.24, about 4.2 per second, so jitter in the sensor is smoothed before it
  // tilts the view.
  currentAcceleration = ease(currentAcceleration, *acceleration, 1 / gyro_lag);
  const vec3 lean{currentAcceleration.x * gyro_pitch_degrees, 0,
                  currentAcceleration.z * gyro_roll_degrees};
  root->object().set_local_euler(root->object().local_euler() + lean * gyro_gain);
}

}  // namespace kelvara
