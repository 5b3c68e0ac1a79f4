/*
 * Builds the strip on which a race is run and fills a race_track with pointers to its fittings:
 * lamps, timers, sensors, finish lines, rope, warnings and weather signs. Models are instantiated
 * first, and fittings are then hung on places looked up in them by name. While racing, a boat that
 * enters a trigger volume is reported either to its own timekeeper, for staging and timing, or to
 * the race, for leaving its lane. The strip and timer models must come before the lanes, and the
 * player's boat must exist before the finishes, which watch it.
 */
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/box_volume.h"
#include "engine/physics/cloth.h"
#include "engine/render/effects/lens_flare.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/model_library.h"
#include "engine/render/sky/sky.h"
#include "engine/ui/text_mesh.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/custom/flag.h"
#include "racing/race/race_manager.h"
#include "racing/strip/light_tree.h"
#include "racing/strip/race_track.h"
#include "racing/strip/strip_layout.h"
#include "racing/strip/warning_sensor.h"
#include "racing/timing/timekeep_drag.h"
#include "scenes/race/race.h"
#include "scenes/stage.h"
#include "scenes/theme/theme.h"
#include "simulation/boat/boat.h"
#include "simulation/cockpit/controls_boat.h"
#include "simulation/weather/zu_weather.h"

namespace kelvara {
namespace {

using namespace strip_layout;
namespace palette = theme::palette;

/// By `light_tree::signal`.
constexpr std::array lamp_names{"prep", "four", "three", "two", "one", "go", "dq"};
// The order sets each digit's index in the lane's timer, and the words form part of the names
// looked up on the timer board, such as "east_tens".
constexpr std::array digit_names{"tens", "ones", "tenths", "hundredths", "thousandths"};

constexpr float board_digit_height = 2.5f;
constexpr float timer_digit_height = 2.1f;
constexpr float lamp_glare = 3.2f;
constexpr float beam_thickness = 0.02f;
/// Tall enough to catch a boat that has left the water.
constexpr float sensor_height = 40;
constexpr float laser_height = 1;
constexpr float warning_height = 2;
constexpr float rope_travel = 5.5f;
constexpr float flag_scale = 5;
/// Metres across: big enough to read as a lit lamp from the far end of the strip.
constexpr float beacon_glare = 4.5f;

/// Lights the glare of the rope towers' beacons from dusk to dawn, so that from the driver's seat
/// they read as lamps rather than as dim dots.
class beacon_glow : public engine::component {
 public:
  // Filled by add_rope with flares on the same stand; the pointers are not owned.
  std::vector<engine::lens_flare*> flares;

  void on_update() override {
    // The weather is looked up at each update, and with no weather or no sky the beacons count as
    // being in daylight and go dark.
    const engine::sky* sky = zu::core->weather != nullptr ? zu::core->weather->sky : nullptr;
    const float darkness = sky != nullptr ? darkness_at(sky->hour) : 0;
    for (engine::lens_flare* flare : flares) {
      flare->brightness = darkness;
      // A flare of zero brightness is disabled outright, and comes back on with the first trace of
      // dusk.
      flare->set_enabled(darkness > 0);
    }
  }

 private:
  /// From 0 by day to 1 by night, easing over the hour of dusk and the hour of dawn.
  static float darkness_at(float hour) {
    // Night spans midnight, so neither curve covers it alone and the larger is taken. At 23 dusk
    // gives 1 and dawn 0; at 3 dusk gives 0 and dawn 1; at 19.5 the result is 0.5; at noon both
    // are 0.
    const float dusk = glm::smoothstep(19.0f, 20.0f, hour);
    const float dawn = 1 - glm::smoothstep(5.5f, 6.5f, hour);
    return std::max(dusk, dawn);
  }
};

scene_object& add_prop(const std::string& name, scene_object& parent) {
  return engine::the<engine::model_library>().instantiate("props/" + name, parent);
}

ui::text_mesh& add_digit(scene_object& place, float height) {
  return place.add<ui::text_mesh>("", theme::styles::timer.sized(height));
}

/// An upright sheet of light that stands on the water and fades towards its top.
engine::mesh_renderer& add_light_wall(scene_object& foot, float length, float height) {
  const auto sheet = engine::mesh_shapes::quad({length, height});
  sheet->colors.clear();
  // The quad is centred on its origin, so negative y marks the bottom corners: they are opaque,
  // and the top ones clear. The old colours are cleared first to leave exactly one for each
  // corner.
  for (const vec3& corner : sheet->positions) {
    sheet->colors.emplace_back(1, 1, 1, corner.y < 0 ? 1 : 0);
  }
  sheet->commit();
  auto glow = engine::material::unlit(palette::danger, engine::blend_mode::transparent);
  // The sheet is seen from both sides, as boats may be on either side of it.
  glow.double_sided = true;
  // Raising the sheet by half its height puts its lower edge at the foot: a height of 2 spans 0 to
  // 2.
  return foot.add_child("wall", {0, height / 2, 0}).add<engine::mesh_renderer>(sheet, glow);
}

/// Only boats set a sensor off.
scene_object& add_sensor(scene_object& parent, std::string name, vec3 place, vec2 footprint,
                         std::function<void(boat&)> on_boat) {
  scene_object& sensor = parent.add_child(std::move(name), place);
  // The footprint's second number is the depth along z, not a height.
  auto& volume = sensor.add<engine::trigger_volume>(vec3{footprint.x, sensor_height, footprint.y});
  volume.on_enter.listen([report = std::move(on_boat)](engine::rigid_body& body) {
    // The boat is looked for on the object of the body that entered; when there is none, the entry
    // is ignored.
    if (boat* entered = body.object().get<boat>()) {
      report(*entered);
    }
  });
  return sensor;
}

// Each beam is two sensors, each one lane wide and centred half a lane from the middle, so they
// meet at x 0 without a gap. The lane reported is the one the boat crossed, whichever lane it
// started in.
void add_timing_beams(scene_object& parent, timestamp_type beam) {
  for (const direction lane : {direction::east, direction::west}) {
    add_sensor(parent, "time_sensor", {side_of(lane) * lane_width / 2, 0, distance_of(beam)},
               {lane_width, beam_thickness},
               [beam, lane](boat& timed) { timed.timekeep_drag->register_time(beam, lane); });
  }
}

light_tree& add_lamps(scene_object& model) {
  auto& lights = model.add<light_tree>();
  for (std::size_t i = 0; i < lamp_names.size(); ++i) {
    // A model need not have all the lamps. One that is not found leaves its slot as it was, so the
    // tree and the countdown board can share this builder.
    if (scene_object* lens = model.find(lamp_names[i])) {
      auto& flare = lens->add_child("flare", {0, 0, -0.3f}).add<engine::lens_flare>();
      flare.size = lamp_glare;
      lights.lamps[i] = {.lens = lens->get<engine::mesh_renderer>(), .flare = &flare};
    }
  }
  return lights;
}

light_tree& add_hud_lamps(scene_object& parent, const start_lamps& images) {
  auto& lights = parent.add_child("hud_lights").add<light_tree>();
  // This must keep the same order as lamp_names: index 1 is "four" there and the image for four
  // here. The HUD has no image for the first signal, so that slot is null.
  const std::array<ui::image*, light_tree::signal_count> by_signal{
      nullptr, images.four, images.three, images.two, images.one, images.go, images.dq};
  for (std::size_t i = 0; i < by_signal.size(); ++i) {
    lights.lamps[i].image = by_signal[i];
  }
  return lights;
}

// Needs the strip's models and the track's timer already in place, as the places for the tree, the
// board and the digits are found by name.
void add_lane(race_track& track, direction side, const start_lamps& hud_lamps) {
  scene_object& strip = track.object();
  race_track::lane_fittings& lane = track.lane(side);
  const std::string name = side == direction::east ? "east" : "west";

  lane.tree = &add_lamps(add_prop("light_tree", strip.at("tree_" + name)));
  lane.board = &add_lamps(add_prop("countdown_board", strip.at("board_" + name)));
  lane.board->timer = &add_digit(lane.board->object().at("digit"), board_digit_height);
  lane.hud_lights = &add_hud_lamps(strip, hud_lamps);
  for (std::size_t i = 0; i < digit_names.size(); ++i) {
    lane.timer.digits[i] =
        &add_digit(track.timer->at(name + "_" + digit_names[i]), timer_digit_height);
  }

  // The spawn point and the staging sensor share this x. The sensor is twice as wide as the lane
  // centre's distance from the middle, so with a centre at 5 it covers 0 to 10 and stops short of
  // the other lane.
  const float x = side_of(side) * lane_centre;
  lane.spawnpoint = &strip.add_child("spawnpoint_" + name, {x, 0, spawn});
  lane.race_sensor =
      &add_sensor(strip, "race_sensor_" + name, {x, 0, -run_up}, {2 * lane_centre, beam_thickness},
                  [side](boat& staged) { staged.timekeep_drag->register_ready(side); });
}

// Called once for each race length, so each has its own buoys, sensors and warnings grouped under
// separate objects.
void add_finish(race_track& track, race_length length, const char* buoys, scene_object& watched) {
  scene_object& strip = track.object();
  race_track::finish_fittings& finish = track.finish(length);
  const float line = distance_of(finish_beam(length));

  finish.buoy = &strip.at(buoys);
  finish.finish_cam = &strip.add_child("finish_cam", {0, 0, line});
  finish.sensor = &strip.add_child("finish_sensors");
  // The parent sits at the strip's origin, so the beams' distances along the strip need no
  // correction.
  add_timing_beams(*finish.sensor, finish_beam(length));

  finish.warning = &strip.add_child("warnings");
  // One wall stands on each outer edge and one between the lanes, on the same lines as the side
  // boundaries in add_boundaries.
  for (const float x : {-lane_width, 0.0f, lane_width}) {
    // The wall is placed midway and made as long as the gap: from -20 to 400 it would be centred
    // at 190 and be 420 long.
    scene_object& wall = finish.warning->add_child("warning", {x, 0, (course_start + line) / 2});
    // The sheet is made along x, and the quarter turn lays it along the course.
    wall.set_local_euler({0, 90, 0});
    auto& warning = wall.add<warning_sensor>();
    warning.mesh_renderer = &add_light_wall(wall, line - course_start, warning_height);
    warning.color = palette::danger;
    warning.watched = &watched;
  }
}

void add_boundaries(scene_object& strip, RaceManager& race) {
  // The reporter is copied into each sensor and does not ask whose boat it is, so the rival is
  // reported as well as the player.
  const auto report = [&race](boat& strayed) { race.out_of_bounds(strayed); };
  // The middle line counts as a boundary too, so crossing into the other lane is reported like
  // leaving the strip.
  for (const float x : {-lane_width, 0.0f, lane_width}) {
    add_sensor(strip, "wipeout_sensor", {x, 0, (course_start + course_end) / 2},
               {beam_thickness, course_end - course_start}, report);
  }
  // The end sensors span both lanes and close the box formed by the side ones.
  for (const float z : {course_start, course_end}) {
    add_sensor(strip, "wipeout_sensor", {0, 0, z}, {2 * lane_width, beam_thickness}, report);
  }
}

void add_rope(race_track& track) {
  scene_object& stand = add_prop("rope_stand", track.object().at("rope_stand"));
  scene_object& lift = stand.at("rope_lift");
  track.rope_start = &stand.at("rope_start");
  track.rope_end = &stand.at("rope_end");
  // The line hangs on the stand and not on the lift. Its two ends are kept as separate objects.
  track.rope_line = &stand.add_child("rope").add<engine::line_renderer>();
  track.rope_line->color = palette::gems;
  track.rope_line->width = 0.06f;

  auto& beacons = stand.add<beacon_glow>();
  for (const char* name : {"beacon_left", "beacon_right"}) {
    auto& flare = stand.at(name).add<engine::lens_flare>();
    flare.size = beacon_glare;
    flare.color = palette::gems;
    beacons.flares.push_back(&flare);
  }

  track.rope_stand = &stand.add<engine::animator>();
  // Neither state starts by itself. "lowered" puts the lift back at its rest place, from which
  // "raise" takes it up 5.5 units in 2.5 seconds.
  track.rope_stand->state("lowered").position(lift, {{0, {}}});
  track.rope_stand->state("raise").position(lift, {{0, {}}, {2.5f, {0, rope_travel, 0}}});
}

void add_laser(race_track& track) {
  scene_object& laser = track.object().add_child("tutorial_warning");
  engine::mesh_renderer& wall = add_light_wall(laser, 2 * lane_width, laser_height);
  // Makes a driver that turns an animated number into the wall's opacity. The tint is copied into
  // the driver because the parameter is gone once this returns, while the wall is a scene object
  // that lives on.
  const auto glow = [&wall](color tint) {
    return
        [&wall, tint](float alpha) { wall.own_material().set_main_color(tint.with_alpha(alpha)); };
  };
  track.tutorial_warning = &laser.add<engine::animator>();
  engine::animator& anim = *track.tutorial_warning;
  anim.state("idle").drive(glow(palette::danger), {{0, 0.7f}});
  // The pulse sinks to 0.55 over 0.8 seconds and is back at 1 by the end of the second, so the
  // loop joins without a jump.
  anim.state("loop").drive(glow(palette::danger), {{0, 1}, {0.8f, 0.55f}, {1, 1}}).loop();
  // Only a flash: the chase camera is about to fly through it.
  anim.state("green").drive(glow(palette::cash), {{0, 0.6f}, {0.25f, 0}});
}

void add_weather_signs(race_track& track) {
  scene_object& strip = track.object();
  scene_object& hoist = add_prop("flag_pole", strip.at("flag_pole")).at("flag_point");
  auto& banner = hoist.add_child("flag").add<flag>();
  banner.object().set_local_scale(flag_scale);
  banner.mesh_renderer->own_material().set_main_color(palette::action);
  // The track keeps the flag's cloth rather than the flag itself.
  track.flag = banner.cloth;

  track.ps_wind_trail = &strip.add_child("wind_trail").add<engine::particle_system>("wind_trail");
  track.ps_dollars = &strip.add_child("dollars").add<engine::particle_system>("dollars");
  // Off until the money rain in bind_results asks for a positive rate.
  track.ps_dollars->object().set_active(false);
}

}  // namespace

// Returns the track for the caller to store.
race_track& build_strip(stage& stage, RaceManager& race) {
  scene_object& strip = race.object().add_child("race_track");
  // Switched off before anything is added, so the fittings are built on an inactive strip.
  strip.set_active(false);
  auto& track = strip.add<race_track>();
  // The later lookups by name on the strip, such as "tree_east" and "flag_pole", depend on this
  // model being there.
  add_prop("strip", strip);
  track.timer = &add_prop("timer_board", strip);

  add_lane(track, direction::east, stage.hud.controls_boat->ui_east);
  add_lane(track, direction::west, stage.hud.controls_boat->ui_west);
  using enum timestamp_type;
  // Only the start and the intermediate beams are made here. The beams at the finish lines come
  // from add_finish, under each finish's own sensor object.
  for (const timestamp_type beam : {distance_0, distance_60, distance_660, distance_875}) {
    add_timing_beams(strip, beam);
  }
  add_finish(track, race_length::drag_quarter, "buoy_quarter", race.boat_player->object());
  add_finish(track, race_length::drag_1000, "buoy_1000", race.boat_player->object());
  add_boundaries(strip, race);
  add_rope(track);
  add_laser(track);
  add_weather_signs(track);
  return track;
}

}  // namespace kelvara
