/*
 * Sets up the jukebox: the albums read from data, the animated model with its close-up camera, and
 * the sheet that shows an album and its songs. All of it is tied together by one menu_jukebox,
 * which receives pointers to the animator, the model's surfaces and the labels, and which the
 * footer buttons call. The panel and the camera both start switched off.
 */
#include "engine/anim/animator.h"
#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/render/rig/virtual_camera.h"
#include "framework/ui_hud.h"
#include "garage/home/menu_jukebox.h"
#include "scenes/garage/garage.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

// Position i names the place where song i of an album plays. The size is also the number of songs
// that load_albums demands, and that function copies exactly three, so the two must change
// together.
constexpr std::array song_places{"GARAGE", "SHOP", "WORLD MAP"};

std::vector<album_metadata> load_albums() {
  std::vector<album_metadata> albums;
  const engine::data_node root = engine::assets::load_json("data/albums.json");
  for (const engine::data_node& data : root.members()) {
    const auto songs = data["songs"].as_list<std::string>();
    // The count is checked before songs[0] to songs[2] are read, as a shorter list would be
    // indexed past its end.
    data.require(songs.size() == song_places.size(), "must have three songs");
    albums.push_back({data.key(), data["name"].as<std::string>(), {songs[0], songs[1], songs[2]}});
  }
  root.require(!albums.empty(), "must hold an album");
  return albums;
}

engine::animator& animate(scene_object& model) {
  using engine::easing;
  const vec3 lifted{12, 0, 0};
  auto& anim = model.add<engine::animator>(engine::time_source::real);
  // Opening ends at the 12 degree tilt where closing begins, so the cover doesn't jump when one
  // follows the other.
  anim.state("open").turn_by(model.at("cover"), {{0, {}}, {0.7f, lifted, easing::out}});
  anim.state("close").turn_by(model.at("cover"), {{0, lifted}, {0.5f, {}, easing::bounce}});
  // The disc, the tone arm and the record have layers of their own, so their movements can overlap
  // with the cover's and with each other.
  anim.state("toggle").on_layer(1).turn_by(model.at("disc"), {{0, {}}, {0.5f, {0, 0, -360}}});
  anim.state("twitch").on_layer(2).turn_by(model.at("tone_arm"),
                                           {{0, {}}, {0.4f, {0, 0, -25}, easing::overshoot}});
  // A full turn at a steady rate ends in the pose it began with, which hides the seam of the loop.
  anim.state("spin").on_layer(3).loop().autoplay().turn_by(
      model.at("record"), {{0, {}}, {1.8f, {0, 0, -360}, easing::linear}});
  return anim;
}

void build_model(menu_jukebox& menu, scene_object& place) {
  scene_object& model = engine::the<engine::model_library>().instantiate("props/jukebox", place);
  menu.anim = &animate(model);
  menu.mesh_album_cover = model.at("album_cover").get<engine::mesh_renderer>();
  menu.mesh_disc_label = model.at("disc_label").get<engine::mesh_renderer>();
  menu.mesh_record_label = model.at("record_label").get<engine::mesh_renderer>();

  menu.vcam = &model.at("camera_point");
  menu.vcam->set_active(false);
  auto& close_up = menu.vcam->add<engine::virtual_camera>();
  close_up.priority = 1;
  // Wide enough that the whole cabinet, arch and feet, stands in the room left of the sheet.
  close_up.field_of_view = 68;
  // The camera aims at a point 1.3 above the model's origin, not at its foot.
  close_up.look_at = &model.add_child("middle", {0, 1.3f, 0});
  close_up.composer.screen_x = 0.34f;
}

}  // namespace

void build_jukebox(stage& stage, scene_object& place) {
  auto& screen = theme::screen(stage.panels, "jukebox_panel").hide();
  auto& menu = screen.object().add<menu_jukebox>();
  stage.hud.menu_jukebox = &menu;
  stage.hud.panels.push_back(&screen.object());
  menu.albums = load_albums();
  build_model(menu, place);

  auto& sheet = theme::sheet(screen, "JUKEBOX", {.width = 456, .height = theme::hug});
  menu.brand_icon = &theme::icon(*sheet.header, "");
  menu.brand_title = &theme::picture(sheet).height(72);
  menu.album_name = &theme::text(sheet, "", theme::styles::title).centered();
  // Row i takes its caption from song_places and puts its value label at the same index in
  // song_names, which keeps captions and songs in step.
  for (std::size_t i = 0; i < song_places.size(); ++i) {
    theme::divider(sheet);
    menu.song_names.at(i) = theme::value_row(sheet, song_places.at(i)).height(40).value;
  }

  auto& footer = sheet.footer();
  theme::icon_button(footer, "icon_previous").named("previous_album").silent().on_tap([&menu] {
    menu.toggle_previous();
  });
  // PLAY and NOW PLAYING both grow to fill the middle of the footer. Both objects are kept so that
  // the menu can show one in place of the other.
  menu.button_play = &theme::primary_button(footer, "PLAY", "icon_play")
                          .named("play_album")
                          .grow()
                          .on_tap([&menu] { menu.toggle_play(); })
                          .object();
  menu.button_playing =
      &theme::text(footer, "NOW PLAYING", theme::styles::heading.colored(theme::palette::water))
           .centered()
           .grow()
           .object();
  theme::icon_button(footer, "icon_next").named("next_album").silent().on_tap([&menu] {
    menu.toggle_next();
  });
}

}  // namespace kelvara
