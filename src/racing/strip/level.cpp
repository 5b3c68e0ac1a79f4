/*
 * Switches a level to one of its courses and moves the shared strip and timing board onto it. A
 * bad index is logged and refused before anything changes.
 */
#include "racing/strip/level.h"

#include <utility>

#include "engine/render/sky/sky.h"
#include "framework/zu.h"
#include "racing/strip/race_track.h"
#include "simulation/weather/zu_weather.h"

namespace kelvara {

bool level::load_spawnpoint(int index, race_track& track) {
  // std::cmp_greater_equal compares the signed index with the unsigned size by value.
  if (index < 0 || std::cmp_greater_equal(index, scenery_.spawn_points.size())) {
    log::error("The level '{}' has no course {}.", object().name(), index);
    return false;
  }
  const engine::level_spawn_point& course = scenery_.spawn_points[static_cast<std::size_t>(index)];
  // Choosing the same course again doesn't switch it off first.
  if (current_spawnpoint_ != nullptr && current_spawnpoint_ != &course) {
    current_spawnpoint_->root->set_active(false);
  }
  current_spawnpoint_ = &course;
  track.object().attach_to(*course.track);
  track.timer->attach_to(*course.timer);

  // The whole level moves, not the course: with the level at x 10 and the track at x 110, the
  // level goes to x -100 and the track lands on 0. Height is set to 0 for the level itself.
  const vec3 centred = object().position() - course.track->position();
  object().set_position({centred.x, 0, centred.z});
  course.root->set_active(true);
  object().set_active(true);
  if (course.use_realtime) {
    engine::sky& sky = *zu::core->weather->sky;
    sky.use_device_time = true;
    sky.set_device_time();
  }
  return true;
}

}  // namespace kelvara
