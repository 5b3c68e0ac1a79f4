#pragma once

#include <memory>

#include "framework/prelude.h"

namespace kelvara {

class boat;
class boat_profile;
class engine_stand;
class Springy;

/// What the studio is being used for: choosing a class, browsing boats, or working on one's own.
enum class prep_state { classification, shop, boat };

/// Where the studio's camera stands round the boat: off the bow; off the quarter, since the hull
/// hides the drive from ahead; or right astern, between the tanks, for what lies behind the engine.
enum class studio_view { bow, quarter, astern };

/// The studio. Its stand shows one boat, which is a copy of whatever the player is looking at.
class prep : public component {
 public:
  /// Gives the stand its pooled boat.
  void load_metadata();
  void switch_state(kelvara::prep_state state);
  /// Puts a boat on the stand.
  void show(std::shared_ptr<boat_profile> profile);
  /// Swings the camera round to that side of the boat.
  void view_from(studio_view side);
  /// How far the camera stands back for the boat on the stand, 1 for one of ordinary length.
  float subject_scale() const { return subject_scale_; }

  kelvara::prep_state prep_state = prep_state::classification;
  kelvara::boat* boat = nullptr;

  /// Where the keel rests.
  scene_object* boat_pivot = nullptr;
  /// What the camera circles, and where it comes in from.
  scene_object* camera_target = nullptr;
  scene_object* camera_spawnpoint = nullptr;
  scene_object* particle_sparkle = nullptr;
  Springy* wobble_base = nullptr;
  kelvara::engine_stand* engine_stand = nullptr;

 private:
  static routine swing_routine(float heading);

  studio_view side_ = studio_view::bow;
  float subject_scale_ = 1;
};

/// The game's one studio.
prep& studio();

}  // namespace kelvara
