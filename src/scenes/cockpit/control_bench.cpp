/*
 * Makes the cockpit's controls, each a flat stand on a rig paired with a 3D model under one shared
 * overlay camera. add does the common work: it creates the stand and the spark drawing, loads the
 * model, hides it and gives it an animator. The other methods call add first, then attach their
 * own moves to named parts of the model. Some moves follow a parameter such as throttle, others
 * are named states to be played, so those names and the part names must match the code that drives
 * them and the model files.
 */
#include "scenes/cockpit/control_bench.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "framework/layers.h"
#include "scenes/theme/theme.h"
#include "simulation/cockpit/cockpit_control.h"

namespace kelvara {
namespace {

// A long lens, so that a control in a corner is not seen from the side.
constexpr float lens_degrees = 5;
constexpr float lean_back_degrees = 14;
constexpr float snap = 0.07f;  // seconds
constexpr auto linear = engine::easing::linear;

// Age runs from 0 to 1 as the rays fly out, shorten and fade. In an area 100 high they span 30 to
// 44 from the centre at age 0, and 50 to 57 at half strength at age 0.5. From 1 on nothing is
// drawn, which also keeps length and alpha from going negative.
void paint_spark(ui::painter& brush, const ui::box& area, float age) {
  constexpr int rays = 10;
  if (age >= 1) {
    return;
  }
  const float reach = area.height() * (0.3f + 0.4f * age);
  for (int ray = 0; ray < rays; ++ray) {
    const float angle = 2 * engine::pi * static_cast<float>(ray) / rays;
    const vec2 way{std::cos(angle), std::sin(angle)};
    brush.line(area.center() + way * reach, area.center() + way * (reach + 14 * (1 - age)), 3,
               theme::palette::gems.with_alpha(1 - age));
  }
}

}  // namespace

control_bench::control_bench(scene_object& world)
    : camera_(&world.add_child("cam_ui").add<engine::camera>()) {
  camera_->overlay = true;
  camera_->field_of_view = lens_degrees;
  // Anything nearer than this to the camera is cut away, so models have to sit further out.
  camera_->near_clip = 8;
  // The camera draws this one layer, which is why add puts every model on it.
  camera_->layer_mask = 1U << layers::cockpit;
}

cockpit_control& control_bench::add(scene_object& rig, const std::string& model,
                                    std::string_view handle, const control_place& place) {
  auto& stand = ui::add(rig, model + "_place").size(place.size.x, place.size.y);
  auto& control = stand.at(place.anchor, place.offset).object().add<cockpit_control>();
  control.cam_ui = camera_;
  control.place = &stand;
  control.handle = handle;
  // The drawing is a child of the stand that carries the control, so the reference it captures
  // lives as long as it does.
  ui::add<ui::drawing>(stand, "spark", [&control](ui::painter& brush, const ui::box& area) {
    paint_spark(brush, area, control.spark_age());
  }).fill();

  control.model =
      &engine::the<engine::model_library>().instantiate("cockpit/" + model, camera_->object());
  // The mount is named as its file, and so may be the part that moves on it.
  control.model->at(model).set_name("mount");
  control.model->set_layer(layers::cockpit);
  control.model->set_local_euler({lean_back_degrees, 0, 0});
  control.model->set_active(false);
  for (engine::mesh_renderer* part : control.model->all_in_children<engine::mesh_renderer>()) {
    // The models share the world with the scene, and this keeps shadows from passing between them.
    part->cast_shadows = part->receive_shadows = false;
  }
  // Real time keeps presses and flips at their own speed when game time is slowed or stopped.
  control.anim = &control.model->add<engine::animator>(engine::time_source::real);
  return control;
}

cockpit_control& control_bench::pedal(scene_object& rig, const control_place& place) {
  auto& control = add(rig, "pedal", "pedal", place);
  // add has already renamed the mount, so this finds the part that moves on it. Half throttle
  // turns it 12.5 degrees.
  control.anim->scrubbed_by("throttle")
      .rotation(control.model->at("pedal"), {{0, {}}, {1, {25, 0, 0}, linear}});
  return control;
}

cockpit_control& control_bench::wheel(scene_object& rig, const control_place& place) {
  auto& control = add(rig, "wheel", "wheel", place);
  // The middle of the range is straight ahead: 0 gives 80 degrees, 0.5 gives 0 and 1 gives -80. A
  // steering value centred on zero must be mapped to 0..1 first.
  control.anim->scrubbed_by("steering")
      .rotation(control.model->at("wheel"), {{0, {0, 0, 80}}, {1, {0, 0, -80}, linear}});
  return control;
}

cockpit_control& control_bench::push_button(scene_object& rig, const char* model,
                                            const control_place& place) {
  auto& control = add(rig, model, "button", place);
  scene_object& cap = control.model->at("button");
  // push ends where pop begins, so the cap does not jump between the two states; change the depth
  // here for both.
  const vec3 pushed{0, 0, 0.08f};
  control.anim->state("push").move_by(cap, {{0, {}}, {snap, pushed}});
  control.anim->state("pop").move_by(cap, {{0, pushed}, {snap, {}}});
  return control;
}

cockpit_control& control_bench::shifter(scene_object& rig, const control_place& place) {
  auto& control = add(rig, "shifter", "knob", place);
  scene_object& lever = control.model->at("lever");
  const vec3 raised{25, 0, 0};
  control.anim->state("shift_up").rotation(lever, {{0, {}}, {snap, raised}});
  // Each return starts at the angle its shift ended on and takes twice as long, 0.14 seconds
  // against 0.07.
  control.anim->state("up_center").rotation(lever, {{0, raised}, {2 * snap, {}}});
  control.anim->state("shift_down").rotation(lever, {{0, {}}, {snap, -raised}});
  control.anim->state("down_center").rotation(lever, {{0, -raised}, {2 * snap, {}}});
  return control;
}

cockpit_control& control_bench::parachute(scene_object& rig, const control_place& place) {
  auto& control = add(rig, "parachute", "handle", place);
  // The handle drops 0.3 within 0.12 seconds and is home again at 0.6, so this one state needs no
  // second one to reset it.
  control.anim->state("pull").move_by(control.model->at("handle"),
                                      {{0, {}}, {0.12f, {0, -0.3f, 0}}, {0.6f, {}}});
  control.set_lit(false);
  return control;
}

cockpit_control& control_bench::valve(scene_object& rig, const char* model, vec3 axis,
                                      const control_place& place) {
  auto& control = add(rig, model, "knob", place);
  scene_object& knob = control.model->at("knob");
  control.anim->state("idle").rotation(knob, {{0, {}}});
  // 750 degrees is two full turns and 30 more, so the knob stops off its start and idle sets it
  // back. The axis should have length 1, since a longer one multiplies the turn.
  control.anim->state("spin").rotation(knob, {{0, {}}, {0.8f, axis * 750.0f}});
  control.set_lit(false);
  return control;
}

cockpit_control& control_bench::nos_switch(scene_object& rig, const control_place& place) {
  auto& control = add(rig, "nos_switch", "guard", place);
  scene_object& guard = control.model->at("guard");
  scene_object& cap = control.model->at("button");
  const vec3 open{110, 0, 0};
  const vec3 pushed{0, 0, 0.06f};
  engine::animator& anim = *control.anim;
  anim.state("idle").rotation(guard, {{0, {}}}).move_by(cap, {{0, {}}});
  anim.state("flip").rotation(guard, {{0, {}}, {0.2f, open, engine::easing::overshoot}});
  // Both push states repeat the open guard, so that it stays up while the cap moves. push lets the
  // cap out again by 0.2 seconds; push_lock leaves it in, and idle closes the guard and frees the
  // cap.
  anim.state("push")
      .rotation(guard, {{0, open}})
      .move_by(cap, {{0, {}}, {snap, pushed}, {0.2f, {}}});
  anim.state("push_lock").rotation(guard, {{0, open}}).move_by(cap, {{0, {}}, {snap, pushed}});
  return control;
}

cockpit_control& control_bench::dyno_throttle(scene_object& rig, const control_place& place) {
  auto& control = add(rig, "dyno_throttle", "grip", place);
  scene_object& clutch = control.model->at("clutch");
  const vec3 squeezed{0, 0, 15};
  // The lever swings from -30 to 30 degrees and is level at half throttle. The clutch is a
  // separate part with its own states, so the two moves do not write over each other.
  control.anim->scrubbed_by("throttle")
      .rotation(control.model->at("lever"), {{0, {-30, 0, 0}}, {1, {30, 0, 0}, linear}});
  control.anim->state("clutch").rotation(clutch, {{0, {}}, {snap, squeezed}});
  control.anim->state("unclutch").rotation(clutch, {{0, squeezed}, {snap, {}}});
  control.set_lit(false);
  return control;
}

}  // namespace kelvara
