/*
 * Fills the current world from the viewer's options. Models hang under a subject node, while the
 * level, water, light and camera hang under the root, so automatic framing measures the models
 * alone. Quality and environment go into the shared render_settings instead of the scene.
 */
#include <cstdio>
#include <map>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/level/level_loader.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/render/render_settings.h"
#include "engine/render/sky/indoor_light.h"
#include "engine/render/sky/sky.h"
#include "engine/render/water/water_surface.h"
#include "viewer_options.h"

namespace kelvara::viewer {
namespace {

using namespace engine;

constexpr color backdrop = color::hex(0x39424F);
constexpr float outdoor_fog_density = 0.00025f;
constexpr float far_clip = 6000;
// How much of the sphere around the subject the automatic framing shows.
constexpr float framing = 0.8f;

vec3 to_vector(const triple& numbers) {
  return {numbers[0], numbers[1], numbers[2]};
}

// NAME, NAME@NODE or NAME@X,Y,Z[,YAW].
void add_model(const std::string& request, scene_object& subject) {
  // For "a/b@1,0,2,90" the name is "a/b" and four numbers are read, giving a yaw of 90. For
  // "a/b@hand" none are read, so "hand" is looked up under subject and the offset is zero. With no
  // '@', substr(0, npos) keeps the whole request as the name.
  const std::size_t at = request.find('@');
  const std::string place = at == std::string::npos ? "0,0,0" : request.substr(at + 1);
  vec3 position;
  float yaw = 0;
  const bool by_position =
      std::sscanf(place.c_str(), "%f,%f,%f,%f", &position.x, &position.y, &position.z, &yaw) >= 3;
  scene_object& parent = by_position ? subject : subject.at(place);
  scene_object& added = the<model_library>().instantiate(request.substr(0, at), parent);
  added.set_local_position(position);
  added.set_local_euler({0, yaw, 0});
}

void add_level(const std::string& name, scene_object& parent) {
  const std::string file_name = "levels/" + name + ".json";
  // A missing level is logged rather than thrown, so a picture is still attempted but run reports
  // failure.
  if (const auto file = assets::read(file_name)) {
    build_level(*file, file_name, parent, 0);
  } else {
    log::error("Level {} is missing.", name);
  }
}

void add_light(const viewer_options& options, scene_object& root) {
  auto& settings = the<render_settings>();
  if (options.light == "sky") {
    root.add_child("sky").add<sky>().hour = options.hour;
    settings.fog.density = outdoor_fog_density;
    // The sky takes the place of both the indoor environment and the key light.
    return;
  }
  const std::map<std::string, indoor_kind> kinds{{"studio", indoor_kind::studio},
                                                 {"workshop", indoor_kind::workshop},
                                                 {"space", indoor_kind::space}};
  // at throws for a name outside the map, which the command line's own check rules out beforehand.
  settings.environment = indoor_light(kinds.at(options.light));
  scene_object& key_light = root.add_child("key_light");
  // Turns with --yaw, keeping the light 40 degrees round from the framing camera: 215 gives 255.
  // An explicit --eye doesn't affect it.
  key_light.set_euler({55, options.yaw + 40, 0});
  key_light.add<light>();
}

void add_camera(const viewer_options& options, const bounds& subject, scene_object& root) {
  scene_object& mount = root.add_child("camera");
  camera& lens = mount.add<camera>();
  lens.field_of_view = options.field_of_view;
  lens.near_clip = 0.05f;
  lens.far_clip = far_clip;
  lens.background = backdrop;

  // With no models, a cube of side 2 around the origin stands in, so the distance isn't zero.
  const bounds framed = subject.empty() ? bounds{vec3{-1}, vec3{1}} : subject;
  const vec3 target = options.target ? to_vector(*options.target) : framed.center();
  const float distance = framing * glm::length(framed.size()) / 2 / lens.half_extent().y;
  const vec3 heading = from_euler({options.pitch, options.yaw, 0}) * axis_forward;
  // Backs away from the target against the viewing direction; --eye replaces this position, and
  // look_at then sets the rotation either way.
  mount.set_position(options.eye ? to_vector(*options.eye) : target - heading * distance);
  mount.look_at(target);
}

void apply_quality(const viewer_options& options) {
  auto& settings = the<render_settings>();
  settings.quality = options.quality;
  settings.render_scale = options.render_scale;
  // "none" matches neither comparison and switches both off.
  settings.fxaa = options.anti_aliasing == "fxaa";
  settings.msaa = options.anti_aliasing == "msaa";
  settings.bloom = options.effects;
  settings.ambient_occlusion = options.effects;
}

}  // namespace

void build_scene(const viewer_options& options) {
  scene_object& root = world::current().root();
  scene_object& subject = root.add_child("subject");
  // Order matters: a request can hang on a node only if an earlier one created it.
  for (const std::string& request : options.models) {
    add_model(request, subject);
  }
  if (!options.level.empty()) {
    add_level(options.level, root);
  }
  // Runs after the models and level exist so their nodes can be found, and before the bounds are
  // taken for framing.
  for (const std::string& name : options.hidden_nodes) {
    root.at(name).set_active(false);
  }
  if (options.water) {
    root.add_child("water").add<water_surface>();
  }
  add_light(options, root);
  add_camera(options, visible_bounds(subject), root);
  apply_quality(options);
}

}  // namespace kelvara::viewer
