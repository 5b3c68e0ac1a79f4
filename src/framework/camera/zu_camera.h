#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "engine/render/rig/free_look_camera.h"
#include "engine/ui/fwd.h"
#include "framework/camera/camera_profile.h"
#include "framework/prelude.h"

namespace kelvara {

namespace engine {
class camera;
class camera_rig;
class follow_camera;
class light;
}  // namespace engine
class touchbox;

/// The game's cameras. Its own object is the rig: it follows or glides to a target, and carries the
/// point that the orbiting camera circles.
class zu_camera : public component {
 public:
  void load_metadata();

  void set_blend(kelvara::blend_type type);
  /// Does nothing for the profile that is already current.
  void load_profile(std::string_view id);
  /// Applies `current_profile` anew.
  void update_camera_mode();

  void track(scene_object* followed);
  void lerp(scene_object* destination, float speed);
  void snap();
  void load_vcam_utility(scene_object& mount, bool reset);

  /// How many times longer the orbited subject is than the orbits were drawn for: they stand back
  /// in proportion. Every profile change sets it back to 1.
  void frame_subject(float scale) { subject_scale_ = std::max(1.0f, scale); }

  void vignette(float value) { vignette_target = value; }
  void light(float range) { light_target = range; }

  /// Moves the orbited point to this place on screen (0 to 1, from the bottom left), or into the
  /// middle of the room that a panel leaves.
  void lock_freelook(float x, float y) { screen_target_ = {x, y}; }
  void lock_freelook_right_gap(engine::ui::element& panel);
  void lock_freelook_left_gap(engine::ui::element& panel);
  void lock_freelook_top_gap(engine::ui::element& panel);
  void lock_freelook_bottom_gap(engine::ui::element& panel);
  void lock_freelook_inbetween_horizontal_gap(engine::ui::element& left,
                                              engine::ui::element& right);

  /// The area in which a drag orbits the camera.
  void register_touchbox(kelvara::touchbox* box);
  void enable_orbit_cam();
  void disable_orbit_cam();
  void touch_pan_hold();
  void touch_pan_release() { panning = false; }
  /// The wheel stands in for a pinch.
  void zoom_by_wheel(float notches);

  engine::camera* root = nullptr;
  engine::camera_rig* brain = nullptr;
  engine::free_look_camera* vcam_freelook = nullptr;
  engine::follow_camera* vcam_follow = nullptr;
  engine::virtual_camera* vcam_utility = nullptr;
  engine::virtual_camera* vcam_dynamic = nullptr;
  engine::follow_camera* vcam_nose = nullptr;
  engine::virtual_camera* vcam_rival = nullptr;
  engine::virtual_camera* vcam_wipeout = nullptr;
  engine::light* post_light = nullptr;
  scene_object* light_spot = nullptr;
  scene_object* light_beam = nullptr;
  scene_object* light_rim = nullptr;

  std::vector<camera_profile> list_camera_profile;
  std::array<engine::orbit, 3> min_zoom_profile;
  std::array<engine::orbit, 3> max_zoom_profile;
  /// Vertical, in a window of 16:9 or wider.
  float orbit_field_of_view = 45;
  vec3 min_follow;
  vec3 max_follow;
  /// How strongly tilting a phone leans the view.
  float gyro_gain = 0;
  /// From 0 at rest to 1 flat out: the chase and the orbit stand back with it, as far as the
  /// profile lets them, to keep the rooster tail and the wake in the picture and the boat clear of
  /// the controls. Every profile change sets it back to 0.
  float chase_pace = 0;

  camera_profile* current_profile = nullptr;
  kelvara::blend_type blend_type = blend_type::instant;
  scene_object* target = nullptr;
  bool lerping = false;
  /// From 0 (near) to 1 (far).
  float zoom_target = 0;
  float vignette_target = 0;
  float light_target = 0;

  /// The pivot that dragging in the pan area turns, and its Euler angles.
  scene_object* camera_rotation_transform = nullptr;
  vec3 camera_rotation;
  vec3 camera_rotation_target;

  void on_update() override;
  void on_late_update() override;
  /// After whatever moves its target.
  int step_order() const override { return 1000; }

 private:
  void move_rig();
  void read_mouse();
  void read_pinch();
  void update_zoom();
  void update_framing();
  void update_pan();
  float HandleAxisInputDelegate(const std::string& axis) const;

  kelvara::touchbox* touchbox = nullptr;
  float lerp_modifier = 1;
  float zoom_magnitude = 0;
  bool panning = false;
  vec2 screen_target_{0.5f, 0.5f};
  float subject_scale_ = 1;
  /// Only while the button is held.
  std::optional<vec2> last_mouse_;
  vec2 mouse_step_;
  vec3 currentAcceleration;
};

}  // namespace kelvara
