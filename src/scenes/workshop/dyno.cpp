/*
 * Sets up the dyno in two places: a stand with its own controller under the garage's prep object,
 * and a studio screen with charts, a progress strip and view buttons. The tuning_dyno component on
 * the screen's object holds pointers to all of these and receives the taps. The prep menu, the
 * prep object and the boat controls with their throttle must exist before build_dyno runs, since
 * it dereferences each of them.
 */
#include "engine/core/world.h"
#include "engine/render/effects/contact_shadow.h"
#include "engine/render/model_library.h"
#include "framework/game_manager.h"
#include "framework/ui_hud.h"
#include "garage/prep/menu_prep.h"
#include "garage/prep/prep.h"
#include "garage/tuning/dyno_stand.h"
#include "garage/tuning/tuning_dyno.h"
#include "scenes/boats/engine_rig.h"
#include "scenes/workshop/workshop.h"
#include "simulation/cockpit/cockpit_control.h"
#include "simulation/cockpit/controls_boat.h"

namespace kelvara {
namespace {

constexpr float charts_width = 520;
constexpr float fuel_chart_height = 128;

dyno_stand& build_stand(scene_object& floor) {
  floor.add<engine::contact_shadow>(vec2{2.4f, 3.6f});
  engine::the<engine::model_library>().instantiate("props/dyno_stand", floor);
  auto& stand = floor.add<dyno_stand>();
  // Nothing here creates a child of this name, so the lookup stays after the model is instantiated
  // on the floor.
  stand.engine_pivot = &floor.at("engine_pivot");
  stand.camera_target = &floor.add_child("camera_target", {0, 1.25f, 0});
  scene_object& rig = stand.engine_pivot->add_child("dyno_controller");
  stand.controller = &add_dyno_controller(rig);
  // The controller has a child object of its own under the pivot, so it can start switched off
  // while the stand stays active.
  rig.set_active(false);
  return stand;
}

void add_charts(tuning_dyno& dyno, theme::sheet_view& sheet) {
  dyno.dyno_odometer = &theme::text(*sheet.header, "0", theme::styles::timer);
  theme::text(*sheet.header, "RPM", theme::styles::caption).width(48);
  dyno.graph_dyno = &theme::line_chart(sheet, {"TORQUE", "HORSEPOWER"}, 1);
  dyno.graph_fuel = &theme::line_chart(sheet, {"FUEL MAP"}, 1).grow(0).height(fuel_chart_height);
  // Two divisions from -1 to 1 span 1 each, which puts the middle line at 0.
  dyno.graph_fuel->vertical = {.min = -1, .max = 1, .divisions = 2};
}

void add_progress(tuning_dyno& dyno, ui::parent sheet) {
  // The prompt, the spinner row and the four results are all children of this one strip. The dyno
  // keeps a pointer to each of the three, and none is hidden here.
  auto& place = ui::add(sheet, "progress").height(72);
  dyno.instructions =
      &theme::text(place, "HOLD THE THROTTLE TO THE RED LINE", theme::styles::heading);

  auto& waiting = theme::row(place, theme::spacing);
  theme::spinner(waiting, 32);
  theme::text(waiting, "READING THE RUN", theme::styles::heading);
  dyno.buffer = &waiting;

  auto& results = theme::grid(place, 4).fill();
  dyno.hp_max = theme::stat(results, "PEAK HP").value;
  dyno.hp_avg = theme::stat(results, "AVG HP").value;
  dyno.tq_max = theme::stat(results, "PEAK TQ").value;
  dyno.tq_avg = theme::stat(results, "AVG TQ").value;
  dyno.results = &results;
}

void add_view_buttons(tuning_dyno& dyno, ui::element& area) {
  // The tap handler copies internal, since the parameter ends with the call. Both buttons get the
  // same anchor without an offset, so they share one corner.
  const auto add_view = [&](const char* caption, bool internal) {
    return &theme::secondary_button(area, caption, "icon_eye")
                .at(ui::anchor::top_right)
                .on_tap([&dyno, internal] { dyno.toggle_view(internal); });
  };
  dyno.button_view_internal = add_view("INTERNAL", true);
  dyno.button_view_external = add_view("EXTERNAL", false);
}

}  // namespace

void build_dyno(stage& stage) {
  constexpr menu_state state = menu_state::prep_boat_tuning_dyno;
  menu_prep& menu = *stage.hud.menu_prep;
  auto& screen = add_studio_screen(menu, state);
  auto& dyno = screen.object().add<tuning_dyno>();
  menu.tuning_dyno = &dyno;
  dyno.stand = &build_stand(stage.game.prep->object().at("dyno_stand_point"));

  auto& sheet = add_studio_sheet(menu, state, "DYNO", charts_width, ui::automatic);
  add_charts(dyno, sheet);
  add_progress(dyno, sheet);
  add_view_buttons(dyno, theme::safe_area(screen));
  // The dyno listens to the cockpit's own throttle instead of a button on its screen. The handlers
  // do not test the menu state.
  stage.hud.controls_boat->dyno_throttle->button->on_press([&dyno] { dyno.dyno_down(); })
      .on_release([&dyno] { dyno.dyno_up(); });
}

}  // namespace kelvara
