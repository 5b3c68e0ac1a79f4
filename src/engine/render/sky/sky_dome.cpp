/*
 * Draws the sky as a painted vault with stars and a moon inside it, centred on the main camera.
 * show builds the meshes and materials for one look, and the late update just moves the object.
 * The clear sky is worked out for each vertex, while the clouds and the sun's disc are left to the
 * shader. The parts start disabled and stay so until show has given them a mesh.
 */
#include "engine/render/sky/sky_dome.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/effects/effect_materials.h"
#include "engine/render/effects/world_mesh.h"
#include "engine/render/mesh_renderer.h"

namespace kelvara::engine {
namespace {

constexpr float radius = 5000;
constexpr float night_light_distance = 4500;
constexpr int segments = 64;
constexpr int rings = 20;
constexpr float cloud_drift = 0.0003f;  // panoramas a second
constexpr float sun_disc_gain = 2.5f;
constexpr int star_count = 1400;
constexpr float moon_radius = 0.075f;  // at one metre, with its halo

vec3 direction_at(float heading, float elevation) {
  return {std::sin(heading) * std::cos(elevation), std::sin(elevation),
          std::cos(heading) * std::cos(elevation)};
}

/// Ring 0 is the nadir and ring 1 the horizon; they lie closest where the colours change fastest.
float ring_elevation(int ring) {
  // Ring 2 lies about 1.4 degrees up, while the last step to the zenith spans about 8. Ring 0 has
  // its own case because the formula starts at ring 1.
  const float share = static_cast<float>(ring - 1) / (rings - 1);
  return ring == 0 ? -pi / 2 : pi / 2 * share * (0.25f + 0.75f * share);
}

std::shared_ptr<mesh> make_vault(const sky_look& look) {
  auto vault = std::make_shared<mesh>();
  for (int ring = 0; ring <= rings; ++ring) {
    const float elevation = ring_elevation(ring);
    // The last segment repeats the first one's position but with a u of 2 instead of 0, so that
    // the panorama does not run backwards across the seam.
    for (int segment = 0; segment <= segments; ++segment) {
      const float heading = 2 * pi * static_cast<float>(segment) / segments;
      const vec3 direction = direction_at(heading, elevation);
      const vec4 tint{look.clear_sky(direction), look.glow_share(direction) * look.sunshine};
      const std::uint32_t corner =
          vault->add_vertex(direction * radius, -direction, cloud_uv(heading, elevation), tint);
      // A ring holds segments + 1 vertices, so stepping back by that many finds the same heading
      // one ring below.
      if (ring > 0 && segment > 0) {
        vault->add_quad(corner - 1, corner, corner - segments - 1, corner - segments - 2);
      }
    }
  }
  vault->commit();
  return vault;
}

void add_night_light(mesh& to, vec3 direction, float size, vec4 light) {
  const quat facing = look_rotation(direction);
  // size is half the sprite's width at one metre, so the moon's 0.075 becomes 337.5 at this
  // distance and looks the same.
  const float half = size * night_light_distance;
  add_sprite(to, direction * night_light_distance, facing * axis_right * half,
             facing * axis_up * half, light);
}

std::shared_ptr<mesh> make_stars(float visibility) {
  auto stars = std::make_shared<mesh>();
  // The fixed seed puts the stars in the same places on each rebuild; adding or reordering draws
  // below would move them.
  random_source places{1969};
  for (int i = 0; i < star_count; ++i) {
    // Drawing the sine of the elevation spreads the stars evenly over the sphere; drawing the
    // angle would crowd them at the zenith.
    const float height = places.range(0.04f, 0.99f);
    const vec3 direction = direction_at(places.range(0.0f, 2 * pi), std::asin(height));
    // The fourth power makes bright stars rare: a draw of 0.5 gives 0.0625.
    const float magnitude = std::pow(places.value(), 4.0f);
    const vec3 tint = lerp(vec3{0.7f, 0.8f, 1}, vec3{1, 0.9f, 0.75f}, places.value());
    const float strength =
        visibility * inverse_lerp(0, 0.3f, height) * lerp(0.35f, 1.6f, magnitude);
    add_night_light(*stars, direction, lerp(0.003f, 0.0055f, magnitude), {tint * strength, 1});
  }
  stars->commit();
  return stars;
}

void set_look(mesh_renderer& part, material look) {
  look.double_sided = true;
  part.materials = {std::make_shared<material>(std::move(look))};
}

}  // namespace

vec2 cloud_uv(float heading, float elevation) {
  // Squared below, so that the lowest 45 degrees take three quarters of the picture's height.
  // Heading over pi wraps the panorama twice round the sky.
  const float from_zenith = clamp01(1 - elevation / (pi / 2));
  // Kept off the very edges, where the repeating texture would bleed in from the other one.
  return {heading / pi, std::clamp(from_zenith * from_zenith, 0.002f, 0.998f)};
}

void sky_dome::on_attach() {
  vault_ = &add_part("vault", mesh_renderer::last_draw_order);
  stars_ = &add_part("stars", 0);
  moon_ = &add_part("moon", 0);
}

void sky_dome::on_late_update() {
  if (const camera* viewer = camera::main()) {
    object().set_position(viewer->object().position());
  }
}

std::shared_ptr<const texture> sky_dome::show(const sky_look& look) {
  if (cloud_name_ != look.cloud_texture) {
    cloud_name_ = look.cloud_texture;
    clouds_ = effect_materials::load_data_texture("sky/" + cloud_name_, false);
  }
  material paint;
  paint.shader = "sky";
  paint.set_texture("_Clouds", clouds_);
  paint.set_vector("_CloudLit", {look.cloud_lit, 0});
  paint.set_vector("_CloudShade", {look.cloud_shade, 0});
  paint.set_vector("_SunDirection", {look.sun_direction, 0});
  paint.set_vector("_SunDisc", {look.light * (sun_disc_gain * look.sunshine), 0});
  paint.set_float("_LowSun", look.low_sun);
  paint.set_float("_Haze", look.haze);
  paint.set_float("_Drift", cloud_drift);
  set_look(*vault_, std::move(paint));
  vault_->mesh = make_vault(look);
  vault_->set_enabled(true);
  show_night_lights(look);
  return clouds_;
}

void sky_dome::show_night_lights(const sky_look& look) {
  // Dull weather hides the night lights: a sunshine of 0.7 halves them and 0.4 puts them out.
  const float visibility = look.night * inverse_lerp(0.4f, 1, look.sunshine);
  stars_->set_enabled(visibility > 0);
  moon_->set_enabled(visibility > 0);
  if (visibility <= 0) {
    return;
  }
  // Squared so that the stars fade faster than the moon: a visibility of 0.5 leaves them a
  // quarter.
  stars_->mesh = make_stars(visibility * visibility);
  set_look(*stars_, effect_materials::glare("particles/glow"));

  auto moon = std::make_shared<mesh>();
  add_night_light(*moon, look.moon_direction, moon_radius, {1.1f, 1.1f, 1.05f, visibility});
  moon->commit();
  moon_->mesh = moon;
  set_look(*moon_, effect_materials::glare("sky/moon"));
}

mesh_renderer& sky_dome::add_part(const char* name, int draw_order) {
  auto& part = object().add_child(name).add<mesh_renderer>();
  part.set_enabled(false);
  part.always_visible = true;
  part.cast_shadows = false;
  part.receive_shadows = false;
  part.draw_order = draw_order;
  return part;
}

}  // namespace kelvara::engine
