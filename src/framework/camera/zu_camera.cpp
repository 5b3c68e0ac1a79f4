/*
 * Picks the live virtual camera and moves the rig, zoom, framing, lights and vignette a little
 * each frame towards their targets. `load_profile` selects a profile and `update_camera_mode`
 * switches cameras and sets the zoom target, which `update_zoom` then turns into orbit sizes and a
 * follow offset. The `lock_freelook` family only records a place on screen, and `update_framing`
 * eases the subject there. The cameras, the rig and the lights must be assigned before these
 * methods run.
 */
#include "framework/camera/zu_camera.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/rig/camera_rig.h"
#include "engine/render/rig/follow_camera.h"
#include "engine/ui/element.h"
#include "framework/easing.h"
#include "framework/menus/zu_menu.h"
#include "framework/widgets/touchbox.h"
#include "framework/zu.h"

namespace kelvara {
namespace {

constexpr float arrival_distance = 0.0001f;
constexpr float settled = 0.001f;
constexpr float framing_rate = 3.18f;
constexpr float designed_aspect = 16.0f / 9;
/// How much wider than on the designed screen the room beside a sheet may show the scene before
/// the orbit closes in.
constexpr float room_growth_kept = 1.1f;

/// On a screen wider than designed, the sheets keep their height and so leave a wider room; the
/// orbit closes in, up to `widest`, so that its subject grows with the room rather than standing
/// small in it. `subject_x` is where the subject sits across the screen, amid its room.
float wide_screen_close_in(float aspect, float subject_x, float widest) {
  // Leaving early for a `widest` up to 1 also keeps the bounds of the clamp below in order.
  if (aspect <= designed_aspect || widest <= 1) {
    return 1;
  }
  const float room_share = 2 * std::min(subject_x, 1 - subject_x);
  const float sheets_width = (1 - room_share) * aspect;
  // The floor of a quarter keeps the divisor positive when the sheets would fill the designed
  // screen.
  const float designed_room = std::max(designed_aspect - sheets_width, designed_aspect / 4);
  const float growth = room_share * aspect / designed_room;
  return std::clamp(growth / room_growth_kept, 1.0f, widest);
}

float ease_and_settle(float value, float target, float rate) {
  // Takes the target exactly once within 0.001 of it, so no small remainder lingers.
  const float eased = ease(value, target, rate);
  return std::abs(target - eased) <= settled ? target : eased;
}

engine::ui::box screen_share(engine::ui::element& panel) {
  const engine::ui::box pixels = panel.screen_bounds();
  return {pixels.min / zu::screen, pixels.max / zu::screen};
}

}  // namespace

void zu_camera::load_metadata() {
  // The callback holds `this`, so the rig must not ask for input once this component is gone.
  brain->axis_input = [this](const std::string& axis) { return HandleAxisInputDelegate(axis); };
  set_blend(blend_type);
}

void zu_camera::set_blend(kelvara::blend_type type) {
  blend_type = type;
  if (type == blend_type::instant) {
    brain->default_blend = {engine::blend_style::cut, 0};
  } else {
    const float duration = type == blend_type::fast ? golden_minor : golden;
    brain->default_blend = {engine::blend_style::ease_in_out, duration};
  }
}

void zu_camera::load_profile(std::string_view id) {
  // Reset before the lookup, so this happens even when the profile is already current or unknown.
  // Call `frame_subject` after loading a profile, not before.
  subject_scale_ = 1;
  chase_pace = 0;
  const auto found = std::ranges::find(list_camera_profile, id, &camera_profile::id);
  if (found == list_camera_profile.end()) {
    log::error("zu_camera: camera profile {} DNE.", id);
  } else if (&*found != current_profile) {
    // Points into `list_camera_profile`, so that list must not reallocate while the profile is in
    // use.
    current_profile = &*found;
    update_camera_mode();
  }
}

void zu_camera::update_camera_mode() {
  const camera_type type = current_profile->type;
  // In the order of `camera_type`.
  const std::array<engine::virtual_camera*, 7> cameras{
      vcam_follow, vcam_freelook, vcam_utility, vcam_dynamic, vcam_nose, vcam_rival, vcam_wipeout};
  // All go off before one comes on, so a change of type leaves no second camera active. Under
  // `wipeout` they all stay off.
  for (engine::virtual_camera* camera : cameras) {
    camera->object().set_active(false);
  }
  if (type != camera_type::wipeout) {
    cameras.at(static_cast<std::size_t>(type))->object().set_active(true);
  }

  zu::core->menu->touchbox_pan->set_active(type == camera_type::utility);
  if (type == camera_type::orbit) {
    zu::core->menu->touchbox->object().set_active(true);
  }
  panning = false;
  // Only the target jumps; `update_zoom` eases the zoom there from where it was.
  zoom_target = current_profile->zoom_target;
}

void zu_camera::track(scene_object* followed) {
  target = followed;
  lerping = false;
  // The follow camera watches the object itself rather than the rig. `lerp` leaves both of these
  // as they were, so it moves only the rig.
  vcam_follow->follow = followed;
  vcam_follow->look_at = followed;
}

void zu_camera::lerp(scene_object* destination, float speed) {
  target = destination;
  lerp_modifier = speed;
  lerping = true;
}

void zu_camera::snap() {
  lerping = false;
  // Moves at once instead of waiting for the next update.
  move_rig();
}

void zu_camera::load_vcam_utility(scene_object& mount, bool reset) {
  if (reset) {
    vcam_utility->object().attach_to(mount);
  } else {
    vcam_utility->object().set_parent(mount);
  }
}

void zu_camera::lock_freelook_right_gap(engine::ui::element& panel) {
  // The middle of the gap between the panel's right edge and the screen's: a panel that ends at
  // 0.4 puts the subject at 0.7. The panel is measured once, so call this again if it moves.
  lock_freelook((screen_share(panel).max.x + 1) / 2, 0.5f);
}

void zu_camera::lock_freelook_left_gap(engine::ui::element& panel) {
  lock_freelook(screen_share(panel).min.x / 2, 0.5f);
}

void zu_camera::lock_freelook_top_gap(engine::ui::element& panel) {
  lock_freelook(0.5f, (screen_share(panel).max.y + 1) / 2);
}

void zu_camera::lock_freelook_bottom_gap(engine::ui::element& panel) {
  lock_freelook(0.5f, screen_share(panel).min.y / 2);
}

void zu_camera::lock_freelook_inbetween_horizontal_gap(engine::ui::element& left,
                                                       engine::ui::element& right) {
  lock_freelook((screen_share(left).max.x + screen_share(right).min.x) / 2, 0.5f);
}

void zu_camera::on_update() {
  post_light->range = ease(post_light->range, light_target, golden);
  float& vignette_strength = engine::the<engine::render_settings>().vignette;
  vignette_strength = ease(vignette_strength, vignette_target, golden);

  move_rig();
  read_mouse();
  read_pinch();
  update_zoom();
  update_framing();
  update_pan();

  light_rim->look_at(root->object().position());
  // Keeps only the turn about the vertical axis that `look_at` has just set, dropping any tilt.
  light_rim->set_local_euler({0, light_rim->local_euler().y, 0});
}

void zu_camera::move_rig() {
  if (target == nullptr) {
    return;
  }
  const vec3 goal = target->position();
  const vec3 glided = ease(object().position(), goal, lerp_modifier * golden_fast);
  // A glide ends for good once it is within reach of its goal. From then on the rig sits exactly
  // on the target each frame.
  lerping = lerping && glm::distance(glided, goal) >= arrival_distance;
  object().set_position(lerping ? glided : goal);
}

void zu_camera::update_zoom() {
  if (current_profile == nullptr) {
    return;
  }
  zoom_magnitude = ease_and_settle(zoom_magnitude, zoom_target, golden_fast);
  // With a profile from 0.2 to 0.8, a zoom of 0.5 gives 0.5; a `chase_pace` of 0.5 then moves it
  // halfway to 0.8, giving 0.65.
  const float zoomed =
      current_profile->min + (current_profile->max - current_profile->min) * zoom_magnitude;
  // Speed stands the cameras back towards the farthest the profile allows, never beyond it.
  const float modifier = glm::mix(zoomed, current_profile->max, std::clamp(chase_pace, 0.0f, 1.0f));
  const float scale = subject_scale_ * current_profile->scale;

  for (std::size_t i = 0; i < vcam_freelook->orbits.size(); ++i) {
    engine::orbit& orbit = vcam_freelook->orbits[i];
    const engine::orbit& near = min_zoom_profile[i];
    const engine::orbit& far = max_zoom_profile[i];
    const float height = glm::mix(near.height, far.height, modifier) * scale;
    const float radius = glm::mix(near.radius, far.radius, modifier) * scale;
    // Eased a second time on top of the zoom, so a change of profile or subject scale glides too.
    orbit.height = ease_and_settle(orbit.height, height, golden);
    orbit.radius = ease_and_settle(orbit.radius, radius, golden);
  }
  vcam_follow->transposer.follow_offset = glm::mix(min_follow, max_follow, modifier);
}

void zu_camera::update_framing() {
  // A narrow window shows more above and below, rather than cutting off the boat's ends.
  const float aspect = zu::screen.x / std::max(zu::screen.y, 1.0f);
  const float widening = std::max(1.0f, designed_aspect / aspect);
  const engine::composer& shown = vcam_freelook->composers.front();
  const float widest = current_profile != nullptr ? current_profile->wide_close_in : 1;
  // Widening applies to the tangent, since what fits in view grows with that and not with the
  // angle. At 4:3 the factor is 1.33, which turns 45 degrees into about 58. The close-in uses the
  // eased position, so it changes in step with the framing.
  const float half_height = std::tan(glm::radians(orbit_field_of_view) / 2) * widening /
                            wide_screen_close_in(aspect, shown.screen_x, widest);
  vcam_freelook->field_of_view = 2 * glm::degrees(std::atan(half_height));

  // The new values are worked out from the first composer before `fill` overwrites it, and all
  // composers then share them.
  vcam_freelook->composers.fill({ease_and_settle(shown.screen_x, screen_target_.x, framing_rate),
                                 ease_and_settle(shown.screen_y, screen_target_.y, framing_rate)});
}

}  // namespace kelvara
