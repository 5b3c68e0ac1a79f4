#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/model_library.h"
#include "engine/render/rig/virtual_camera.h"
#include "framework/game_manager.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "racing/events/race_career.h"
#include "racing/map/menu_world_map.h"
#include "scenes/career/career.h"
#include "scenes/garage/garage.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace palette = theme::palette;

constexpr float camera_distance = 1.42f;
constexpr int over_every_other_camera = 1000;
constexpr float pin_radius = 0.004f;
constexpr float badge_size = 64;

void add_pins(world_map& map) {
  race_career& career = *race_career::current;
  const auto head = engine::mesh_shapes::sphere(pin_radius, 12);
  const auto add_pin = [&map, &head](Location& place) {
    const vec3 on_globe =
        engine::from_euler(world_map::euler_over({place.x, place.y})) * vec3{0, 0, -1};
    auto& marker = map.object().add_child("pin", on_globe);
    map.pins.push_back(
        {&place, &marker.add<engine::mesh_renderer>(head, engine::material::unlit())});
  };
  for (metadata_map_region& region : career.regions) {
    std::ranges::for_each(region.locations, add_pin);
  }
  add_pin(career.home_location);
}

world_map& build_globe(stage& stage) {
  scene_object& root = stage.world.add_child("world_map");
  root.set_active(false);
  auto& map = root.add<world_map>();
  map.cameraTransform = &root.add_child("camera_pivot");
  map.vcam_earth = &map.cameraTransform->add_child("vcam_earth", {0, 0, -camera_distance})
                        .add<engine::virtual_camera>();
  map.vcam_earth->priority = over_every_other_camera;
  map.snapLocation(race_career::current->home_location);
  add_pins(map);
  map.EVENT_shown.listen([&root] {
    if (root.find("globe") == nullptr) {
      engine::the<engine::model_library>().instantiate("places/globe", root);
    }
  });
  return map;
}

// A badge over its name, standing on a stem that ends at the pin.
pin_pop_up add_pop_up(world_map& map, const pin& marker, ui::element& layer) {
  auto& button = ui::add<ui::button>(layer, "pin", theme::looks::ghost)
                     .at(ui::anchor::bottom_left)
                     .pivot(ui::anchor::bottom)
                     .column(0)
                     .align_items(ui::align::center)
                     .hide()
                     .on_tap([&map, &place = *marker.data] { map.toggle_pin(place); });
  pin_pop_up pop_up{.pin = marker, .rt = &button};
  pop_up.icon = &theme::picture(button).size(badge_size);
  pop_up.caption = &theme::text(button, "", theme::styles::heading.sized(20))
                        .padding({theme::gap, 2})
                        .background(theme::shapes::blade(palette::ink.with_alpha(0.85f)));
  ui::add(button, "stem").size(2, 12).background(palette::text);
  return pop_up;
}

}  // namespace

void build_world_map(stage& stage) {
  world_map& map = build_globe(stage);
  stage.game.world_map = &map;

  auto& root = theme::screen(stage.panels, "menu_world_map").hide();
  stage.hud.panels.push_back(&root.object());
  auto& menu = root.object().add<menu_world_map>();
  stage.hud.menu_world_map = &menu;

  auto& area = ui::add<ui::control>(root, "globe_area").fill();
  area.on_drag([&map](const ui::drag& motion) { map.pan(motion.delta / zu::screen); });
  for (const pin& marker : map.pins) {
    menu.pop_ups.push_back(add_pop_up(map, marker, area));
  }

  auto& room = theme::safe_area(root);
  auto& corner = theme::row(room).at(ui::anchor::top_left);
  menu.license_viewer = &build_license_tile(corner.object());
  menu.location = &theme::text(room, "", theme::styles::title)
                       .at(ui::anchor::bottom)
                       .padding({theme::margin, theme::gap})
                       .background(theme::shapes::blade(palette::panel));

  auto& match = theme::row(room).at(ui::anchor::top_right);
  ui_hud& hud = stage.hud;
  menu.button_private =
      &theme::secondary_button(match, "PRIVATE MATCH", "icon_lock")
           .named("match_private")
           .on_tap([&hud] { hud.switch_menu(menu_state::multiplayer_private, true); })
           .object();
  menu.button_public =
      &theme::primary_button(match, "PUBLIC MATCH", "icon_globe")
           .named("match_public")
           .on_tap([&hud] { hud.switch_menu(menu_state::multiplayer_public, true); })
           .object();
}

}  // namespace kelvara
