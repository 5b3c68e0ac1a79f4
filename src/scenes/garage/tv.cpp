/*
 * Builds the lounge's television: its listings, the model with sound and picture, two knobs and
 * the screen with its controls. A menu_tv holds all of it and answers the taps, while the garage's
 * bay event decides whether the set runs. The listings are loaded before the knobs, since the
 * number of programmes sets the channel knob's positions, and load_tv comes last, when the parts
 * it may need are in place.
 */
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/render/rig/virtual_camera.h"
#include "engine/render/video/video_player.h"
#include "framework/game_manager.h"
#include "framework/ui_hud.h"
#include "garage/home/garage.h"
#include "garage/tv/menu_tv.h"
#include "scenes/garage/garage.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

constexpr int volume_positions = 3;
constexpr float knob_sweep_degrees = -240;

tv_metadata read_video(const engine::data_node& data) {
  return {data["clip"].as<std::string>(), data["title"].as<std::string>()};
}

void load_listings(tv_schedule& schedule) {
  const engine::data_node listings = engine::assets::load_json("video/listings.json");
  schedule.static_video = read_video(listings["static"]);
  std::ranges::transform(listings["programs"].items(), std::back_inserter(schedule.programs),
                         read_video);
  std::ranges::transform(listings["advertisements"].items(),
                         std::back_inserter(schedule.advertisements), read_video);
  // At least one programme is demanded because the channel knob takes its positions from this
  // list; with none it would have no state. Advertisements may be empty.
  listings["programs"].require(!schedule.programs.empty(), "must hold a programme");
}

menu_tv::knob add_knob(ui::element& screen, scene_object& part, int positions,
                       std::function<void()> turn) {
  auto& anim = part.add<engine::animator>(engine::time_source::real);
  for (int i = 0; i < positions; ++i) {
    // Dividing by the number of positions leaves the last one short of the full sweep: three
    // volume positions stand at 0, -80 and -160 degrees, not at -240.
    const float share = static_cast<float>(i) / static_cast<float>(positions);
    // States are named from 1, so index 0 is state "1". The single key at time 0 makes each a
    // fixed pose, not a movement.
    anim.state(std::to_string(i + 1)).turn_by(part, {{0, {0, 0, knob_sweep_degrees * share}}});
  }
  const ui::button_look ring{
      {theme::shapes::round(engine::colors::clear).outlined(3, theme::palette::water)}};
  auto& button = ui::add<ui::button>(screen, part.name(), ring)
                     .at(ui::anchor::center)
                     .size(80)
                     .silent()
                     .on_tap(std::move(turn));
  return {&anim, &button};
}

// The set is on only while the player is in the lounge.
void build_set(menu_tv& tv, scene_object& model, garage& home) {
  // Sound and picture share this child, so one switch stops both while the cabinet stays visible.
  // It starts off and waits for the first bay event.
  scene_object& tube = model.add_child("tube");
  tube.set_active(false);
  tv.audio = &tube.add<engine::audio_source>();
  tv.audio->group = "sound";
  tv.player = &tube.add<engine::video_player>();
  tv.player->screen = model.at("screen").get<engine::mesh_renderer>();
  home.EVENT_bay_changed.listen(
      [&home, &tube] { tube.set_active(home.current_spot().is_living_room); });

  tv.vcam = &model.at("camera_point");
  // The close-up starts inactive, and the menu keeps the object to switch it on.
  tv.vcam->set_active(false);
  auto& close_up = tv.vcam->add<engine::virtual_camera>();
  close_up.priority = 1;
  close_up.field_of_view = 40;
}

}  // namespace

menu_tv& build_tv(stage& stage, scene_object& place) {
  auto& screen = theme::screen(stage.panels, "tv_panel").block_input().hide();
  auto& tv = screen.object().add<menu_tv>();
  stage.hud.panels.push_back(&screen.object());
  load_listings(tv.schedule);

  scene_object& model = engine::the<engine::model_library>().instantiate("props/tv", place);
  build_set(tv, model, *stage.game.garage);
  // The positions are counted once, here. A programme added to the schedule later would have no
  // knob state.
  tv.knob_channel =
      add_knob(screen, model.at("knob_channel"), static_cast<int>(tv.schedule.programs.size()),
               [&tv] { tv.toggle_channel(); });
  tv.knob_volume =
      add_knob(screen, model.at("knob_volume"), volume_positions, [&tv] { tv.toggle_volume(); });

  // The TV is closed before the HUD goes back to the garage menu, so the set is not left open
  // behind it.
  theme::back_button(screen).on_tap([&tv, &hud = stage.hud] {
    tv.close();
    hud.switch_menu(menu_state::garage, false);
  });
  auto& bar = theme::action_bar(screen, ui::align::start);
  tv.button_info = &theme::secondary_button(bar, "WHAT'S ON", "icon_info")
                        .named("tv_info")
                        .on_tap([&tv] { tv.toggle_channel_viewer(); })
                        .object();
  auto& viewer = theme::chip(bar, "icon_tv");
  tv.channel_viewer = &viewer.object();
  tv.description = viewer.value;
  // Runs after the player, the knobs and the labels have been assigned, so keep it at the end.
  tv.load_tv();
  return tv;
}

}  // namespace kelvara
