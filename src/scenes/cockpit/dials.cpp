// The gauge cluster at the foot of the screen.
#include "engine/anim/animator.h"
#include "scenes/cockpit/cockpit.h"
#include "scenes/theme/theme.h"
#include "simulation/cockpit/controls_boat.h"

namespace kelvara {
namespace {

using namespace theme;

// The rev counter, with the boost and nitrous gauges stacked at its right and the speed under it.
// The cluster sits at the foot of the screen beside the steering, and no wider than the room left
// of the middle: the chase camera shows the wake trailing down the middle and to the right, and a
// close camera fills the picture above the cluster with the boat.
constexpr float rpm_size = 168;
constexpr float minor_size = 80;
constexpr float cluster_width = 272;
/// From the cluster's middle: the rev counter left of it, by the steering, the small gauges right.
constexpr float rpm_offset = -52;
constexpr float minor_offset = 96;
constexpr float lamp_offset = 80;
constexpr float lamp_height = 146;
constexpr float sway = 14;
constexpr vec2 beside_the_steering{376, gap};

ui::image& layer_over(ui::image& face, const char* sprite) {
  return ui::add<ui::image>(face, sprite, sprite).fill();
}

ui::image& add_face(ui::element& cluster, const char* sprite, float size, float x) {
  return ui::add<ui::image>(cluster, "dial", sprite).size(size).at(anchor::bottom, {x, 0});
}

dial add_needle(ui::image& face) {
  return {.face = &face, .needle = &layer_over(face, "dial_needle").object()};
}

void add_readouts(controls_boat& cockpit, ui::element& cluster) {
  // Wide enough for "188.8 MPH", and wider still where the window draws text larger than designed.
  auto& speed =
      row(cluster, gap / 2).size(176, 40).at(anchor::bottom, {rpm_offset, 0}).padding({gap});
  grows_with_text(speed, {176, 40});
  speed.background(shapes::panel.filled(palette::ink)).justify(align::end);
  cockpit.speedometer = &text(speed, "0.0", styles::timer.sized(22).colored(palette::text));
  text(speed, "MPH", styles::caption);

  auto& gear =
      ui::add(cluster, "gear").size(48).at(anchor::bottom, {rpm_offset + lamp_offset, lamp_height});
  gear.background(shapes::round(palette::ink).outlined(2, palette::water));
  cockpit.transmission = &text(gear, "N", styles::heading.sized(34));
  cockpit.transmission_go = &gear.object();

  auto& housing = ui::add(cluster, "shift_light")
                      .size(48)
                      .at(anchor::bottom, {rpm_offset - lamp_offset, lamp_height});
  housing.background(shapes::round(palette::ink).outlined(2, palette::muted));
  cockpit.bulb_rpm_light = &ui::add<ui::image>(housing, "bulb").size(34);
  cockpit.bulb_rpm_light->background(shapes::round(engine::colors::white));
  cockpit.rpm_light = &housing.object();
}

/// The cluster leans with the helm, and the frame around it takes the jolts.
engine::animator& animate(ui::element& frame, ui::element& cluster) {
  auto& anim = frame.object().add<engine::animator>(engine::time_source::real);
  const engine::float_keys lean{{0, -sway}, {1, sway, engine::easing::linear}};
  anim.scrubbed_by("tilt_x").drive(
      [&cluster](float x) {
        cluster.set_position({x, cluster.position().y});
      },
      lean);
  anim.scrubbed_by("tilt_y").drive(
      [&cluster](float y) {
        cluster.set_position({cluster.position().x, y});
      },
      lean);

  const auto lift = [&frame](float y) {
    frame.set_position({beside_the_steering.x, beside_the_steering.y + y});
  };
  anim.state("jerk_up").drive(lift, {{0, 0}, {0.05f, gap}, {0.3f, 0}}, "lift");
  anim.state("jerk_down").drive(lift, {{0, 0}, {0.05f, -gap}, {0.3f, 0}}, "lift");
  return anim;
}

}  // namespace

void build_dials(controls_boat& cockpit, ui::element& rig) {
  auto& frame = ui::add(rig, "dials").size(cluster_width, rpm_size);
  frame.at(anchor::bottom_left, beside_the_steering);
  auto& cluster = ui::add(frame, "cluster").fill();

  auto& boost = add_face(cluster, "odometer_boost_oem", minor_size, minor_offset);
  boost.set_position({minor_offset, rpm_size - minor_size});
  cockpit.dial_boost = add_needle(boost);
  cockpit.dial_nos = add_needle(add_face(cluster, "odometer_oem", minor_size, minor_offset));

  auto& rpm = add_face(cluster, "odometer_rpm_oem", rpm_size, rpm_offset);
  rpm.set_position({rpm_offset, margin});  // clear of the speedometer
  cockpit.rpm_light_ui_red = &layer_over(rpm, "dial_arc").set_color(palette::danger);
  cockpit.rpm_light_ui_red->fills(ui::fill_from::anticlockwise, dial::sweep_degrees / 2);
  cockpit.rpm_light_ui = &layer_over(rpm, "dial_marker").object();
  cockpit.dial_rpm = add_needle(rpm);

  add_readouts(cockpit, cluster);
  cockpit.anim_center = &animate(frame, cluster);
}

}  // namespace kelvara
