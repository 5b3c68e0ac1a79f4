#include "scenes/testbed/testbed.h"

#include <fmt/format.h>

#include "engine/core/assets.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/physics/box_volume.h"
#include "engine/physics/character_controller.h"
#include "engine/render/effects/contact_shadow.h"
#include "engine/render/model_library.h"
#include "engine/ui/ui.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/launch_options.h"
#include "framework/pools/object_pooler.h"
#include "framework/pools/zu_object.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/home/garage.h"
#include "garage/home/garage_spot.h"
#include "online/testbed/fake_boat.h"
#include "online/testbed/fake_race_manager.h"
#include "online/testbed/menu_multiplayer2.h"
#include "online/testbed/photon_boat.h"
#include "online/testbed/photon_launcher2.h"
#include "online/testbed/zu_fake.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace palette = theme::palette;

/// Two players, and room for a pawn that is still being given back.
constexpr int pawns_pooled = 4;
/// The garage's floor, as a solid for the pawns to stand on: metres.
constexpr vec3 floor_size{40, 1, 40};
constexpr float menu_width = 520;
/// The capsule's centre stands this high over the rider's feet.
constexpr float pawn_half_height = 0.9f;

void build_pawn(scene_object& instance) {
  auto& controller = instance.add<engine::character_controller>();
  controller.radius = 0.4f;
  controller.height = 2 * pawn_half_height;
  auto& walker = instance.add<fake_boat_photon>();
  walker.controller = &controller;
  instance.add<photon_boat>();
  scene_object& feet = instance.add_child("feet", {0, -pawn_half_height, 0});
  feet.add<engine::contact_shadow>(vec2{1.2f, 1.2f});
  engine::the<engine::model_library>().instantiate("boats/rider", feet);
}

ui::element& add_page(ui::element& parent, scene_object*& page, std::string name,
                      std::string title) {
  auto& card = theme::card(parent).named(std::move(name)).width(menu_width).padding(theme::spacing);
  page = &card.object();
  theme::header(card, std::move(title));
  return card;
}

void build_menu(menu_multiplayer2& menu, ui::element& screen) {
  auto& column = theme::column(screen, theme::spacing).justify(ui::align::center);
  column.object().set_name("testbed_menu_pages");

  auto& status = add_page(column, menu.menu_status, "testbed_status", "ROOMS");
  menu.lbl_status = &theme::text(status, "", theme::styles::body).named("testbed_status_text");

  auto& host_or_join = add_page(column, menu.menu_host_or_join, "testbed_host_or_join", "ROOMS");
  theme::text(host_or_join, "Start a room, or join one.", theme::styles::body);
  auto& choices = theme::row(host_or_join, theme::spacing).stretch_items();
  theme::primary_button(choices, "HOST").named("testbed_host").grow().on_tap([&menu] {
    menu.toggle_host_start();
  });
  theme::secondary_button(choices, "JOIN").named("testbed_join").grow().on_tap([&menu] {
    menu.toggle_select_room();
  });

  auto& hosting = add_page(column, menu.menu_hosting_private, "testbed_hosting", "PRIVATE ROOM");
  theme::text(hosting, "Give this code to the other player.", theme::styles::body);
  menu.lbl_host_passcode_value = &theme::text(hosting, "", theme::styles::title);

  auto& list = add_page(column, menu.menu_room_list, "testbed_room_list", "OPEN ROOMS");
  menu.room_list_target_GO = &theme::scroll_list(list).height(240).content().object();

  auto& join =
      add_page(column, menu.menu_join_private_room, "testbed_join_private", "JOIN BY CODE");
  menu.input_join_passcode_value = &theme::input_field(join, "testbed_code", "Room code");
  theme::primary_button(join, "JOIN ROOM").named("testbed_join_code").on_tap([&menu] {
    menu.join_private_room();
  });

  menu.row_template = [](scene_object& parent) -> zu_room_item_ui& {
    auto& button = theme::secondary_button(parent, "ROOM", "icon_multiplayer");
    auto& row = button.object().add<zu_room_item_ui>();
    row.btn_ref = &button;
    row.lbl_room_name = button.caption;
    return row;
  };
}

/// The scene's own heads-up: the way back, the player's name and the two kinds of room.
ui::element& build_screen(stage& stage, zu_fake& root, menu_multiplayer2*& menu_out,
                          ui::label*& traffic_out) {
  auto& screen = theme::screen(stage.dialogs, "testbed").hide();
  theme::screen_title(screen, "NETWORK TEST");
  auto& bar = theme::action_bar(screen);
  auto& name = theme::text(bar, "", theme::styles::body).named("testbed_player");
  theme::secondary_button(bar, "PUBLIC", "icon_globe").named("testbed_public").on_tap([] {
    zu_fake::core->menu_multiplayer->show_public();
  });
  theme::secondary_button(bar, "PRIVATE", "icon_lock").named("testbed_private").on_tap([] {
    zu_fake::core->menu_multiplayer->show_private();
  });
  theme::text(bar, "Walk: arrows or WASD. Jump: space.", theme::styles::note);

  // Beside the menu's area, which the menu hides with itself.
  traffic_out = &theme::text(theme::safe_area(screen), "", theme::styles::body.outlined())
                     .named("testbed_traffic")
                     .at(ui::anchor::top_right);
  auto& menu_area = theme::safe_area(screen);
  auto& menu = menu_area.object().add<menu_multiplayer2>();
  menu.lbl_player_name = &name;
  build_menu(menu, menu_area);
  menu_out = &menu;
  (void)root;
  return screen;
}

/// Opens the scene over the garage's floor and closes it again. The garage's own panel and the
/// scene's share the screen badly, so the garage's is away while the scene is open.
class testbed_door : public component {
 public:
  ui_hud* hud = nullptr;
  /// The door sits on the screen, which is up while the scene is.
  ui::element* screen = nullptr;
  scene_object* place = nullptr;
  /// The pawns start over the first bay: its trailer and boat are away while the scene is open,
  /// so that nothing stands in their way.
  scene_object* first_bay = nullptr;
  fake_race_manager* race = nullptr;
  /// What the other player's pawn has brought: the size of their boat file.
  ui::label* traffic = nullptr;
  photon_launcher2* launcher = nullptr;
  scene_object* focus = nullptr;
  objectPooler* pool = nullptr;

  /// From the settings page, which lies over the game: back to the garage, then into the scene.
  void open() {
    launcher->custom_photon_pool_accessor->boat_pool = pool;
    settled_ = false;
    place->set_active(true);
    screen->show();
    hud->return_to_game();
    start(take_over());
  }

  /// Back to the garage's home, its panel and its camera.
  void leave() {
    close();
    GameManager::instance->switch_state(game_state::garage);
  }

  /// Something else took the screen (the top bar's home or settings): the scene just goes.
  void on_update() override {
    show_traffic();
    if (settled_ && (hud->menu_state != menu_state::none ||
                     GameManager::instance->game_state != game_state::garage)) {
      close();
    }
  }

 private:
  /// The garage comes back a frame late and shows its panel then; the scene waits for that.
  routine take_over() {
    const scene_object& hall = GameManager::instance->garage->object();
    while (!hall.active_self()) {
      co_await next_frame();
    }
    hud->switch_menu(menu_state::none, false);
    first_bay->set_active(false);
    zu::core->camera->track(focus);
    settled_ = true;
    // The scene's root reads its save when it starts, a frame after the place is shown; the
    // connection waits for that, so that the rooms hear the scene's version from the first.
    co_await next_frame();
    launcher->connect();
  }

  void show_traffic() {
    const fake_boat_photon* rival = race->rival_boat_instance;
    const photon_boat* view = rival != nullptr ? rival->object().get<photon_boat>() : nullptr;
    std::string line;
    if (view != nullptr) {
      line = view->boat_file.empty()
                 ? "Other boat file: waiting"
                 : fmt::format("Other boat file: {} bytes",
                               engine::format_grouped(static_cast<double>(view->boat_file.size())));
    }
    if (traffic->text() != line) {
      traffic->set_text(line);
    }
  }

  void close() {
    settled_ = false;
    stop_all_routines();
    launcher->shut_down();
    screen->hide();
    place->set_active(false);
    first_bay->set_active(true);
  }

  bool settled_ = false;
};

}  // namespace

void build_testbed(stage& stage) {
  if (!engine::the<launch>().options.developer) {
    return;
  }
  scene_object& place = stage.game.garage->object().add_child("testbed");
  place.set_active(false);
  place.add_child("floor", {0, -floor_size.y / 2, 0}).add<engine::solid_box>(floor_size);
  scene_object& focus = place.add_child("focus", {0, 1, 0});

  auto& pool = stage.root.objects->objects->add_child(kvr_photon_pool::pool_name)
                   .add<objectPooler>(pawns_pooled, build_pawn);
  pool.shouldExpand = true;

  auto& race = place.add<fake_race_manager>();
  auto& launcher = place.add<photon_launcher2>();
  auto& root = place.add<zu_fake>();
  root.race_manager = &race;
  root.photon = &launcher;
  ui::label* traffic = nullptr;
  ui::element& screen = build_screen(stage, root, root.menu_multiplayer, traffic);
  root.menu_multiplayer->launcher = &launcher;
  root.menu_multiplayer->bind();

  auto& door = screen.object().add<testbed_door>();
  door.hud = &stage.hud;
  door.screen = &screen;
  door.place = &place;
  door.first_bay = &stage.game.garage->garage_spots.front()->object();
  door.race = &race;
  door.traffic = traffic;
  door.launcher = &launcher;
  door.focus = &focus;
  door.pool = &pool;
  theme::back_button(screen).named("testbed_back").on_tap([&door] { door.leave(); });

  // The developer's way in: a button on the settings page.
  if (scene_object* settings_links = stage.pages.find("settings_foot")) {
    theme::secondary_button(*settings_links, "NETWORK TEST", "icon_multiplayer")
        .named("open_testbed")
        .on_tap([&door] { door.open(); });
  } else {
    log::error("testbed: the settings page has no place for the network test's button.");
  }
}

}  // namespace kelvara
