/*
 * Passes race events on to the fittings of two lanes and two finishes. Countdown, go and
 * disqualification reach all three light trees of a lane, while blinking is for the boards alone.
 * Each light tree keeps its own disqualified flag, so one lane can stay red while the other counts
 * on. Reset readies the strip for another race, but leaves the length and wind as they were set.
 */
#include "racing/strip/race_track.h"

#include "engine/anim/animator.h"
#include "engine/physics/cloth.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "racing/strip/light_tree.h"
#include "racing/strip/wipeout_cam_rig.h"
#include "racing/timing/wind.h"

namespace kelvara {

void race_track::Reset() {
  for (lane_fittings& side : lanes_) {
    // All three lights of both lanes must be assigned before this runs, as they are used without a
    // null test here and in the calls below.
    for (light_tree* lights : side.lights()) {
      // light_tree::Reset keeps this flag, and with it still set the next countdown would be
      // ignored.
      lights->disqualified = false;
      lights->Reset();
    }
    side.timer.Reset();
  }
  hide_prep_cameras();
  wipeout_cam_rig->object().set_active(false);
  finish_cam_rig->object().set_active(false);
  rope_stand->restart("lowered");
  tutorial_warning->restart("idle");
}

void race_track::set_length(race_length length) {
  for (const finish_fittings& end : finishes_) {
    for (scene_object* part : {end.buoy, end.sensor, end.warning}) {
      // Comparing addresses leaves just the finish of this length on, and switches its warning
      // back on if hide_warnings had put it out.
      part->set_active(&end == &finish(length));
    }
  }
  // The one finish camera rig is shared by both lengths, so it moves to the chosen end.
  finish_cam_rig->object().set_position(finish(length).finish_cam->position());
}

void race_track::set_wind(float speed, float direction_degrees) {
  ps_wind_trail->object().set_local_euler({0, direction_degrees, 0});
  ps_wind_trail->emission.rate_over_time = wind::trail_rate(speed);
  // The trail turns in the strip's own frame, but the flag's pull needs the strip's heading added:
  // a strip turned 90 degrees with wind at 30 gives 120.
  flag->external_acceleration = wind::flag_pull(speed, object().euler().y + direction_degrees);
}

void race_track::hide_prep_cameras() {
  for (const lane_fittings& side : lanes_) {
    side.vcam_prep->set_active(false);
  }
}

void race_track::hide_warnings() {
  for (const finish_fittings& end : finishes_) {
    end.warning->set_active(false);
  }
}

void race_track::blink() {
  for (const lane_fittings& side : lanes_) {
    // The tree and the HUD lights stay out of the blinking.
    side.board->blink();
  }
}

void race_track::stop_blink() {
  for (const lane_fittings& side : lanes_) {
    side.board->stop_blink();
  }
}

void race_track::update_countdown(float seconds_left) {
  for (const lane_fittings& side : lanes_) {
    for (light_tree* lights : side.lights()) {
      // A disqualified light returns from this at once, so both lanes can be updated alike.
      lights->update(seconds_left);
    }
  }
}

void race_track::go(direction side) {
  for (light_tree* lights : lane(side).lights()) {
    lights->count_go();
  }
}

void race_track::dq(direction side) {
  for (light_tree* lights : lane(side).lights()) {
    lights->count_dq();
  }
}

void race_track::on_update() {
  // Set anew on each update so that the rope follows its ends when they move.
  rope_line->points = {rope_start->position(), rope_end->position()};
}

}  // namespace kelvara
