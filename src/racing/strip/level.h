#pragma once

#include "engine/render/level/level_loader.h"
#include "framework/prelude.h"

namespace kelvara {

class race_track;

/// A landscape with one or more courses, built from its level file as the game starts.
class level : public component {
 public:
  explicit level(engine::loaded_level scenery) : scenery_(std::move(scenery)) {}

  /// Lays the strip on that course, brings the course to the world's origin and shows the level.
  /// A course raced on the player's own clock sets the sky to the time of day. False when the
  /// level has no such course.
  bool load_spawnpoint(int index, race_track& track);

 private:
  engine::loaded_level scenery_;
  const engine::level_spawn_point* current_spawnpoint_ = nullptr;
};

}  // namespace kelvara
