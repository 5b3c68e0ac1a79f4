/*
 * Builds the race's camera shots as rigs under the strip, each switched off until its shot is
 * wanted. A rig holds a camera and mostly an animator that starts by itself, so activating the rig
 * is enough to run the shot, and the camera's priority decides which picture wins when several are
 * on. The fly-over also drives the game: when its second shot ends it moves the game on to the
 * start of the race. The pointers handed to the game, the track and the race are how the rigs are
 * reached afterwards.
 */
#include "engine/anim/animator.h"
#include "engine/render/rig/follow_camera.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/zu.h"
#include "racing/race/race_manager.h"
#include "racing/strip/race_track.h"
#include "racing/strip/strip_layout.h"
#include "racing/strip/wipeout_cam_rig.h"
#include "scenes/race/race.h"
#include "scenes/stage.h"
#include "simulation/boat/boat.h"

namespace kelvara {
namespace {

using engine::easing;
using namespace strip_layout;

// Each kind of shot takes the picture from those before it, and from the player's own cameras.
enum priority { rope_shot = 10, intro_shot, ending_shot, backdrop_shot, results_shot };

constexpr float approach_seconds = 3.6f;
constexpr float circle_seconds = 3.8f;
// The wait between the finish shot's start and the check on the rival.
constexpr float seconds_on_the_finisher = 1.6f;
// One way only: the full loop out and back takes twice this, 48 seconds.
constexpr float backdrop_drift_seconds = 24;
/// A hull's origin lies at the waterline.
const vec3 to_the_deck{0, 0.5f, 0};
/// The chase camera looks over the boat, to bring the start lights down clear of the HUD.
const vec3 over_the_bow{0, 0.7f, 2.5f};

// Rigs begin inactive so that their high-priority cameras do not take the picture while the scene
// is being built.
scene_object& add_rig(scene_object& strip, std::string name) {
  scene_object& rig = strip.add_child(std::move(name));
  rig.set_active(false);
  return rig;
}

// The subject is kept as a pointer and must outlive the camera. The aim is lifted by half a unit
// for plain marks as well as for boats.
template <typename Camera = engine::virtual_camera>
Camera& add_camera(scene_object& rig, priority rank, vec3 place, scene_object& subject,
                   float field_of_view) {
  auto& camera = rig.add_child("camera", place).add<Camera>();
  camera.priority = rank;
  camera.look_at = &subject;
  camera.look_offset = to_the_deck;
  camera.field_of_view = field_of_view;
  return camera;
}

// Two shots: down out of the sky over the boats, then half a turn round the player's.
scene_object& add_fly_over(scene_object& strip, GameManager& game, scene_object& star) {
  // Activating this rig runs 3.6 seconds of approach and 3.8 of circling, 7.4 in all, and then it
  // switches itself off.
  scene_object& rig = add_rig(strip, "rig_camera_intro");
  scene_object& far_mark = rig.add_child("far_mark", {0, 0, -5});
  scene_object& pivot = rig.add_child("pivot");
  auto& camera = add_camera(pivot, intro_shot, {}, far_mark, 48);

  auto& anim = rig.add<engine::animator>();
  // The callbacks capture by reference, which holds after this function returns because each
  // captured name is itself a reference to a scene object. A local value captured the same way
  // would dangle.
  anim.state("approach")
      .at(0,
          [&] {
            // The circle leaves the camera aimed at the boat and the pivot beside it, so a second
            // showing must put both back first.
            camera.look_at = &far_mark;
            pivot.set_local_position({});
          })
      .rotation(pivot, {{0, {}}})
      .position(camera.object(),
                {{0, {-34, 30, -135}}, {approach_seconds, {-8, 9, -84}, easing::out}})
      .then("circle")
      .autoplay();
  anim.state("circle")
      .at(0,
          [&] {
            camera.look_at = &star;
            // The height is dropped, so a boat at (5, 0.2, -12) puts the pivot at (5, 0, -12). The
            // place is taken once, as the circle starts, and does not follow the boat.
            pivot.set_position(star.position() * vec3{1, 0, 1});
          })
      .rotation(pivot, {{0, {0, 155, 0}}, {circle_seconds, {}}})
      .position(camera.object(), {{0, {0, 1, -6}}, {circle_seconds, {0, 2.4f, -8}}})
      .on_end([&] {
        // The intro camter is switched off before the state changes, so it no longer holds the
        // picture when the race start begins.
        rig.set_active(false);
        game.switch_state(game_state::race_start);
      });
  return rig;
}

// From the shore side and astern, with the rival and the lights beyond the player's boat.
scene_object& add_rope_camera(scene_object& strip, direction lane) {
  // The side mirrors the shot. With a side of -1 the mark lies at x 1 and the camera drifts from x
  // -7 to -4.5, both measured from the lane's centre.
  const float side = side_of(lane);
  scene_object& rig = add_rig(strip, "vcam_prep");
  rig.set_local_position({side * lane_centre, 0, -run_up});
  scene_object& mark = rig.add_child("mark", {side * -1, 0.1f, 0.7f});
  auto& camera = add_camera(rig, rope_shot, {}, mark, 46);
  rig.add<engine::animator>()
      .state("drift")
      .position(camera.object(),
                {{0, {side * 7, 1.3f, -5}}, {9, {side * 4.5f, 1.8f, -7}, easing::out}})
      .autoplay();
  return rig;
}

// Serves both the finish and the wipeout. Their cameras share one rank, so priority does not
// choose between them.
wipeout_cam_rig& add_ending_rig(scene_object& strip, std::string name, vec3 place,
                                scene_object& star) {
  auto& rig = add_rig(strip, std::move(name)).add<wipeout_cam_rig>();
  rig.camera = &add_camera(rig.object(), ending_shot, place, star, 40);
  return rig;
}

wipeout_cam_rig& add_finish_camera(scene_object& strip, RaceManager& race) {
  scene_object& star = race.boat_player->object();
  wipeout_cam_rig& rig = add_ending_rig(strip, "finish_cam_rig", {0, 2.6f, 42}, star);
  rig.anim = &rig.object().add<engine::animator>();
  // The aim is set again at time zero because the "rival" state leaves the camera on the other
  // boat.
  rig.anim->state("finish")
      .at(0, [&] { rig.camera->look_at = &star; })
      .at(seconds_on_the_finisher, [&race] { race.check_rival_finish(); })
      .autoplay();
  // This state does not start by itself; it has to be played by name.
  rig.anim->state("rival").at(0, [&] { rig.camera->look_at = &race.boat_rival->object(); });
  return rig;
}

scene_object& add_backdrop(scene_object& strip, RaceManager& race) {
  scene_object& rig = add_rig(strip, "rig_camera_prep");
  auto& course = add_camera(rig, backdrop_shot, {}, rig.add_child("mark", {0, 5, 40}), 50);
  // The path ends where it began, so the loop has no jump: x goes from -12 to 12 in 24 seconds and
  // is back at 48.
  const vec3 from{-12, 5, -70};
  rig.add<engine::animator>()
      .state("drift")
      .position(
          course.object(),
          {{0, from}, {backdrop_drift_seconds, {12, 7, -62}}, {2 * backdrop_drift_seconds, from}})
      .loop()
      .autoplay();

  // The results camera shares the backdrop's rig but outranks it. It keeps a fixed offset from the
  // boat, so the place given to add_camera is left at zero.
  scene_object& star = race.boat_player->object();
  auto& results = add_camera<engine::follow_camera>(rig, results_shot, {}, star, 45);
  results.follow = &star;
  results.transposer.follow_offset = {4.5f, 1.8f, 6.5f};
  race.vcam_results = &results;
  return rig;
}

}  // namespace

void build_race_cameras(stage& stage, RaceManager& race) {
  race_track& track = *race.race_track;
  scene_object& strip = track.object();
  scene_object& star = race.boat_player->object();

  // This changes the player's own chase camera, which is not part of the strip.
  stage.root.camera->vcam_follow->look_offset = over_the_bow;
  stage.game.rig_camera_intro = &add_fly_over(strip, stage.game, star);
  stage.game.rig_camera_prep = &add_backdrop(strip, race);
  for (const direction lane : {direction::east, direction::west}) {
    track.lane(lane).vcam_prep = &add_rope_camera(strip, lane);
  }
  track.finish_cam_rig = &add_finish_camera(strip, race);
  track.wipeout_cam_rig = &add_ending_rig(strip, "wipeout_cam_rig", {0, 3.5f, 30}, star);
  // The wipeout rig is given a target and no animator, while the finish rig is given an animator
  // and no target.
  track.wipeout_cam_rig->target = &star;
}

}  // namespace kelvara
