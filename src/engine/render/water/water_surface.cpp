/*
 * Keeps a large flat disc centred on the main camera, so that its rim stays 4800 units away, and
 * feeds its material at each late update. The sheet is made on the first update that has both a
 * camera and a drawing device. After that the sheet is moved first, then the environment and the
 * nearest lamps are passed on as shader parameters. The environment is flattened again only when
 * another one is set, while the lamps are chosen afresh each time.
 */
#include "engine/render/water/water_surface.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/effects/effect_materials.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/water/sky_mirror.h"

namespace kelvara::engine {
namespace {

constexpr float calm_wave_speed = 35;
constexpr color lake_blue = color::hex(0x0B4658);
constexpr float outer_radius = 4800;
constexpr int rings = 7;
constexpr int segments = 12;
constexpr float ring_growth = 3;
/// The water shades itself without the renderer's lights, so it is told of the nearest lamps.
constexpr std::array<const char*, 2> lamp_places{"_LampA", "_LampB"};
constexpr std::array<const char*, 2> lamp_colors{"_LampColorA", "_LampColorB"};

/// Rings that widen outwards, because huge triangles near the camera interpolate badly.
std::shared_ptr<mesh> make_disc() {
  auto disc = std::make_shared<mesh>();
  for (int ring = 0; ring <= rings; ++ring) {
    // From ring 1 outwards each ring is three times as wide as the last: ring 1 lies at about 6.6,
    // ring 6 at 1600 and ring 7 at 4800. Ring 0 puts all its vertices at the centre.
    const float radius =
        ring == 0 ? 0 : outer_radius / std::pow(ring_growth, static_cast<float>(rings - ring));
    for (int segment = 0; segment <= segments; ++segment) {
      // The remainder brings segment 12 back to heading 0, so the closing vertex matches the first
      // exactly and leaves no seam.
      const float heading = 2 * pi * static_cast<float>(segment % segments) / segments;
      const vec3 at = vec3{std::sin(heading), 0, std::cos(heading)} * radius;
      const std::uint32_t corner = disc->add_vertex(at, axis_up, {});
      if (ring > 0 && segment > 0) {
        // A ring has segments + 1 = 13 vertices, so the neighbour one ring inwards is 13 back, and
        // the one before it 14.
        disc->add_quad(corner - 1, corner, corner - segments - 1, corner - segments - 2);
      }
    }
  }
  disc->commit();
  return disc;
}

}  // namespace

water_surface::water_surface() : material_(std::make_shared<engine::material>()) {
  material_->shader = "water";
  material_->set_main_color(lake_blue);
  material_->set_float("_WaveSpeed", calm_wave_speed);
}

void water_surface::on_late_update() {
  const camera* viewer = camera::main();
  if (viewer == nullptr || !world::current().device.draws) {
    return;
  }
  if (sheet_ == nullptr) {
    create_sheet();
  }
  const vec3 eye = viewer->object().position();
  sheet_->set_position({eye.x, object().position().y, eye.z});
  mirror_environment();
  show_lamps(eye);
}

void water_surface::show_lamps(vec3 eye) {
  std::array<const light*, lamp_places.size()> nearest{};
  const auto distance = [eye](const light* lamp) {
    return glm::distance(lamp->object().position(), eye);
  };
  for (const light* lamp : the<roster<light>>().members()) {
    if (lamp->type != light_type::point || lamp->intensity <= 0 ||
        !lamp->object().active_in_hierarchy()) {
      continue;
    }
    const light* carried = lamp;
    // Keeps the slots sorted, nearest first, by handing a displaced lamp on to the next slot.
    // Lamps at distances 5, 3 and 9 leave 3 and 5; the 9 beats neither and is dropped.
    for (const light*& slot : nearest) {
      if (slot == nullptr || distance(carried) < distance(slot)) {
        std::swap(slot, carried);
      }
      if (carried == nullptr) {
        break;
      }
    }
  }
  // With no lamp lit, the shader without their light does the rest for less.
  material_->shader = nearest.front() != nullptr ? "water_lamps" : "water";
  // Both slots are written every time, so a lamp that has gone out leaves no light behind.
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    const light* lamp = nearest[i];
    // A range of 0 tells the shader that there is no lamp.
    material_->set_vector(lamp_places[i],
                          lamp != nullptr ? vec4{lamp->object().position(), lamp->range} : vec4{0});
    const color tint = lamp != nullptr ? lamp->color : colors::black;
    const float strength = lamp != nullptr ? lamp->intensity : 0;
    material_->set_vector(lamp_colors[i], vec4{tint.r, tint.g, tint.b, 0} * strength);
  }
}

void water_surface::create_sheet() {
  material_->set_texture("_Ripples", effect_materials::load_data_texture("water/ripples", true));
  sheet_ = &object().add_child("sheet");
  auto& renderer = sheet_->add<mesh_renderer>(make_disc(), material_);
  renderer.always_visible = true;
  renderer.cast_shadows = false;
  renderer.receive_shadows = false;
  // After the boats and the land, so that no pixel of it is shaded in vain.
  renderer.draw_order = mesh_renderer::last_draw_order - 1;
}

void water_surface::mirror_environment() {
  const auto& surroundings = the<render_settings>().environment;
  const bool reflects = reflection && surroundings != nullptr;
  // Compares pointers, so changes within the same environment do not rebuild the mirror. Holding
  // the shared pointer keeps its address from passing to another environment.
  if (reflects && mirrored_ != surroundings) {
    mirrored_ = surroundings;
    const sky_mirror mirror{*surroundings};
    material_->set_texture("_Mirror", mirror.picture);
    material_->set_float("_MirrorGain", mirror.gain);
  }
  if (reflects != (material_->get_float("_Reflection") > 0)) {
    material_->set_float("_Reflection", reflects ? 1 : 0);
  }
}

}  // namespace kelvara::engine
