#pragma once

#include <optional>

#include "engine/render/level/level_loader.h"
#include "framework/prelude.h"

namespace kelvara {

class race_track;

/// A landscape with one or more courses. It is read from the level file of its object's name when
/// it is first raced on.
class level : public component {
 public:
  /// Lays the strip on that course, brings the course to the world's origin and shows the level.
  /// False when the level has no such course.
  bool load_spawnpoint(int index, race_track& track);

 private:
  void load_scenery();

  std::optional<engine::loaded_level> scenery_;
  const engine::level_spawn_point* current_spawnpoint_ = nullptr;
};

}  // namespace kelvara
