/*
 * Builds the camera rig: the camera that renders, the virtual cameras it can take its view from,
 * the lamps that travel along, and the touch areas that steer it. All of them are reached through
 * pointers on one zu_camera. The settings are read last, because they write into the free-look
 * camera, which has to exist by then. The interface layers must have been made before this runs.
 */
#include "engine/render/camera.h"

#include "engine/audio/audio_scene.h"
#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/rig/camera_rig.h"
#include "engine/render/rig/dynamic_camera.h"
#include "engine/render/rig/follow_camera.h"
#include "framework/camera/zu_camera.h"
#include "framework/menus/zu_menu.h"
#include "framework/widgets/touchbox.h"
#include "framework/zu.h"
#include "scenes/root/root.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

// The reader gets nothing but these names to turn a profile's type into a camera_type, so their
// order must match the enum's.
constexpr auto camera_type_names = std::to_array<std::string_view>(
    {"follow", "orbit", "utility", "dynamic", "nose", "rival", "wipeout"});

std::array<engine::orbit, 3> read_orbits(const engine::data_node& node) {
  const auto pairs = node.as_list<vec2>();
  // Checked before the indexing below, which would read past the end of a shorter list.
  node.require(pairs.size() == 3, "must hold the top, middle and bottom orbits");
  return {{{pairs[0].x, pairs[0].y}, {pairs[1].x, pairs[1].y}, {pairs[2].x, pairs[2].y}}};
}

void read_settings(zu_camera& camera, const engine::data_node& data) {
  camera.min_zoom_profile = read_orbits(data["near_orbits"]);
  camera.max_zoom_profile = read_orbits(data["far_orbits"]);
  camera.min_follow = data["near_follow"].as<vec3>();
  camera.max_follow = data["far_follow"].as<vec3>();
  camera.gyro_gain = data["gyro_gain"].as<float>();
  camera.orbit_field_of_view = data["field_of_view"].as<float>();
  camera.vcam_freelook->x_axis.value = data["start_heading"].as<float>();
  // The view starts at the far end of the zoom. This copies max_zoom_profile, so it must stay
  // below the line that reads it.
  camera.vcam_freelook->orbits = camera.max_zoom_profile;
  for (const engine::data_node& profile : data["profiles"].members()) {
    // A profile may leave out scale and wide_close_in, which then count as 1. Profiles are
    // appended, so reading the settings twice would list each of them twice.
    camera.list_camera_profile.push_back(
        {profile.key(), profile["type"].as_enum<camera_type>(camera_type_names),
         profile["zoom"].as<float>(), profile["min"].as<float>(), profile["max"].as<float>(),
         profile.get<float>("scale", 1), profile.get<float>("wide_close_in", 1)});
  }
}

// Gives each camera a child object of its own, switched off, so that none takes the view until its
// mount is activated. The caller gets the camera, and reaches the mount as its object.
template <typename Camera = engine::virtual_camera>
Camera* add_virtual_camera(scene_object& rig, std::string name, vec3 position = {}) {
  scene_object& mount = rig.add_child(std::move(name), position);
  mount.set_active(false);
  return &mount.add<Camera>();
}

void add_virtual_cameras(zu_camera& camera) {
  scene_object& rig = camera.object();
  camera.vcam_freelook = add_virtual_camera<engine::free_look_camera>(rig, "vcam_freelook");
  // The rig is both what this camera circles and what it looks at, so moving the rig carries the
  // view along. The other cameras get no target here.
  camera.vcam_freelook->follow = &rig;
  camera.vcam_freelook->look_at = &rig;
  camera.vcam_follow = add_virtual_camera<engine::follow_camera>(rig, "vcam_follow");
  camera.vcam_utility = add_virtual_camera(rig, "vcam_utility");
  camera.vcam_dynamic = add_virtual_camera<engine::dynamic_camera>(rig, "vcam_dynamic");
  camera.vcam_nose = add_virtual_camera<engine::follow_camera>(rig, "vcam_nose");
  camera.vcam_rival = add_virtual_camera(rig, "vcam_rival");
  camera.vcam_wipeout = add_virtual_camera(rig, "vcam_wipeout");
}

engine::light& add_lamp(scene_object& parent, vec3 position, color tint, float intensity) {
  auto& lamp = parent.add_child("lamp", position).add<engine::light>(engine::light_type::point);
  lamp.color = tint;
  lamp.intensity = intensity;
  return lamp;
}

// Lamps that travel with the rig and flatter whatever it is looking at indoors.
void add_lights(zu_camera& camera) {
  scene_object& rig = camera.object();
  camera.light_spot = &rig.add_child("light_spot");
  camera.light_rim = &rig.add_child("light_rim");
  camera.light_beam = &rig.add_child("light_beam");
  add_lamp(*camera.light_spot, {0, 4, 0}, color::hex(0xFFF2DF), 0.5f);
  // The lamps hang inside holders, and switching a holder off darkens the lamp in it. This pointer
  // goes to the lamp itself, so its colour and strength can be reached directly.
  camera.post_light = &add_lamp(*camera.light_rim, {0, 2.5f, -3}, color::hex(0xBFE4FF), 0.6f);
  camera.light_spot->set_active(false);
  camera.light_rim->set_active(false);
}

void add_touch_areas(stage& stage, zu_camera& camera) {
  // The stage has no field for this layer, so it is looked up by name beside the panels.
  scene_object& layer = stage.panels.parent()->at("touch_areas");
  // Both areas use this, so the wheel zooms whichever of them is up.
  const auto zoom = [&camera](float notches) { camera.zoom_by_wheel(notches); };

  auto& orbit = engine::ui::add<engine::ui::control>(layer, "orbit_area").fill();
  auto& box = orbit.object().add<touchbox>();
  orbit.on_press([&box] { box.pointer_enter(); }).on_release([&box] { box.pointer_exit(); });
  orbit.wheel_turned.listen(zoom);
  stage.menu.touchbox = &box;
  camera.register_touchbox(&box);

  // Covers the same screen as the orbit area and starts hidden, so a drag orbits until this one is
  // shown.
  auto& pan = engine::ui::add<engine::ui::control>(layer, "pan_area").fill().hide();
  // The root publishes the same drag for anything else that follows the player's finger.
  pan.on_press([&camera] {
    camera.touch_pan_hold();
    zu::core->touch_pan_hold();
  });
  pan.on_release([&camera] {
    camera.touch_pan_release();
    zu::core->touch_pan_release();
  });
  pan.wheel_turned.listen(zoom);
  stage.menu.touchbox_pan = &pan.object();
}

}  // namespace

void build_camera(stage& stage) {
  auto& camera = stage.world.add_child("camera_rig").add<zu_camera>();
  stage.root.camera = &camera;

  scene_object& eye = stage.world.add_child("main_camera");
  camera.root = &eye.add<engine::camera>();
  camera.root->near_clip = 0.1f;
  camera.brain = &eye.add<engine::camera_rig>();
  // Sounds are heard from where the picture is taken, not from the rig.
  engine::the<engine::audio_scene>().listener = &eye;

  add_virtual_cameras(camera);
  add_lights(camera);
  add_touch_areas(stage, camera);
  read_settings(camera, engine::assets::load_json("data/camera.json"));
}

}  // namespace kelvara
