/*
 * Builds the globe with its pins and camera in the world, then the panel over it with labels,
 * licence tile and match buttons. The pins come from the career's regions and its home location,
 * and each is registered with the overlay. Pooled pop-ups serve as their labels, and a tap on one
 * leads back through its pin to world_map::toggle_pin. The order matters: the pool takes its size
 * from the pins, and the menu's overlay must exist before the globe is built.
 */
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/model_library.h"
#include "engine/render/rig/virtual_camera.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/overlay.h"
#include "framework/messages/pin_pop_up.h"
#include "framework/pools/object_pooler.h"
#include "framework/pools/zu_object.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "racing/events/race_career.h"
#include "racing/map/menu_world_map.h"
#include "racing/map/world_map.h"
#include "scenes/career/career.h"
#include "scenes/garage/garage.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace palette = theme::palette;

// In globe radii from the centre: pins lie at radius 1, so the camera hangs 0.42 above the nearest
// one.
constexpr float camera_distance = 1.42f;
constexpr int over_every_other_camera = 1000;
constexpr float pin_radius = 0.004f;
constexpr float badge_size = 64;

void add_pins(world_map& map, overlay& labels) {
  race_career& career = *race_career::current;
  const auto head = engine::mesh_shapes::sphere(pin_radius, 12);
  const auto add_pin = [&](Location& place) {
    // Zero angles put a pin at -z, the side on which the camera stands from its pivot. A pivot
    // turned by the same angles therefore looks straight down on the pin.
    const vec3 on_globe =
        engine::from_euler(world_map::euler_over({place.x, place.y})) * vec3{0, 0, -1};
    auto& marker = map.object().add_child("pin", on_globe);
    auto& each = marker.add<pin>();
    // The pin keeps the address of the career's own Location. The regions and their location lists
    // must not be resized or replaced while the map holds these pins.
    each.data = &place;
    each.renderer = &marker.add<engine::mesh_renderer>(head, engine::material::unlit());
    map.pins.push_back(&each);
    labels.register_pin(each);
  };
  // Clears the overlay's earlier pins first, so that it keeps none from a previous map beside the
  // new ones.
  labels.flush_pins();
  for (metadata_map_region& region : career.regions) {
    std::ranges::for_each(region.locations, add_pin);
  }
  add_pin(career.home_location);
}

world_map& build_globe(stage& stage) {
  scene_object& root = stage.world.add_child("world_map");
  // Switched off before anything is added, so the map waits unseen until it is shown.
  root.set_active(false);
  auto& map = root.add<world_map>();
  map.cameraTransform = &root.add_child("camera_pivot");
  map.vcam_earth = &map.cameraTransform->add_child("vcam_earth", {0, 0, -camera_distance})
                        .add<engine::virtual_camera>();
  map.vcam_earth->priority = over_every_other_camera;
  map.snapLocation(race_career::current->home_location);
  add_pins(map, *stage.menu.overlay);
  // The globe's model is loaded when the map is first shown, not during the build. The look-up by
  // name stops later showings from adding a second one, so the instance must keep the name globe.
  map.EVENT_shown.listen([&root] {
    if (root.find("globe") == nullptr) {
      engine::the<engine::model_library>().instantiate("places/globe", root);
    }
  });
  return map;
}

// A pop-up's distances from the camera, in globe radii: full size right under the camera, and
// smallest a little before the horizon, past which it hides.
constexpr float pop_up_nearest = 0.42f;
constexpr float pop_up_farthest = 0.9f;
constexpr float pop_up_min_scale = 0.7f;

struct icon_sprite {
  pin_icon icon;
  std::string_view sprite;
};

constexpr std::array pop_up_icons{
    icon_sprite{pin_icon::rival, "badge_rival"},
    icon_sprite{pin_icon::quick_race, "badge_time_trial"},
    icon_sprite{pin_icon::points_event, "badge_points"},
    icon_sprite{pin_icon::tournament, "icon_tournament"},
    icon_sprite{pin_icon::championship, "badge_championship"},
    icon_sprite{pin_icon::home, "icon_home"},
};

// A badge over its name, standing on a stem that ends at the pin.
void build_pop_up(world_map& map, scene_object& instance) {
  auto& pop_up = instance.add<pin_pop_up>();
  // The pivot at the bottom puts the foot of the stem, not the middle of the badge, on the given
  // position, which is measured from the parent's lower left corner.
  auto& rt = instance.add<ui::element>().at(ui::anchor::bottom_left).pivot(ui::anchor::bottom);
  pop_up.rt = &rt;
  auto& body = ui::add(rt, "body").column(0).align_items(ui::align::center);
  pop_up.body = &body.object();
  auto& button = ui::add<ui::button>(body, "pin", theme::looks::ghost)
                     .column(0)
                     .align_items(ui::align::center)
                     .on_tap([&pop_up] { pop_up.toggle(); });
  pop_up.content = &button.object();
  for (const icon_sprite& each : pop_up_icons) {
    // The enum's value picks the slot, so the table's order is free. An icon without a row in the
    // table gets no picture, and a value beyond the array makes at() throw.
    pop_up.icons.at(static_cast<std::size_t>(each.icon)) =
        &theme::picture(button, each.sprite).size(badge_size).object();
  }
  pop_up.caption = &theme::text(button, "", theme::styles::heading.sized(20))
                        .padding({theme::gap, 2})
                        .background(theme::shapes::blade(palette::ink.with_alpha(0.85f)));
  ui::add(button, "stem").size(2, 12).background(palette::text);

  pop_up.distance_limiter = true;
  pop_up.distance_limiter_min = pop_up_nearest;
  pop_up.distance_limiter_max = pop_up_farthest;
  pop_up.min_scale = pop_up_min_scale;
  pop_up.max_scale = 1;
  pop_up.hide_beyond_max = true;
  // The pin is read at the tap because the pool builds an instance before it belongs to a place.
  // Neither pointer is checked, so a pop-up needs its pin before it can be tapped.
  pop_up.event_handler.listen(
      [&map](scene_object& tapped) { map.toggle_pin(*tapped.get<pin_pop_up>()->pin->data); });
}

void add_pop_up_pool(stage& stage, world_map& map) {
  scene_object& pool = stage.root.objects->objects->add_child("pin_pop_up");
  // Starts with one pop-up for each pin, which is why the globe must be built first; the pool may
  // still grow beyond that.
  pool.add<objectPooler>(static_cast<int>(map.pins.size()),
                         [&map](scene_object& instance) { build_pop_up(map, instance); })
      .shouldExpand = true;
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
  // Dividing by the screen makes the pan a share of it: a drag over half the screen gives 0.5 at
  // any resolution.
  area.on_drag([&map](const ui::drag& motion) { map.pan(motion.delta / zu::screen); });
  add_pop_up_pool(stage, map);
  // Over the globe, so that the labels can be tapped, and inside its panel: as the map closes in
  // on a place the event's panel takes over, and the label left on would show through its cards.
  stage.menu.overlay->display = &ui::add(root, "pin_pop_ups").fill();

  auto& room = theme::safe_area(root);
  auto& corner = theme::row(room).at(ui::anchor::top_left);
  menu.license_viewer = &build_license_tile(corner.object());
  menu.location = &theme::text(room, "", theme::styles::title)
                       .at(ui::anchor::bottom)
                       .padding({theme::margin, theme::gap})
                       .background(theme::shapes::blade(palette::panel));

  auto& match = theme::row(room).at(ui::anchor::top_right);
  // The handlers below run long after this function returns, so they capture the hud itself and
  // not the stage.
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
