#pragma once

#include "engine/core/save_folder.h"

namespace kelvara {

/// One player action that saves several files (a purchase, a sale, a prize with its boat): its
/// saves land together or not at all. Begin it before the first save of the action.
class save_step {
 public:
  save_step();

  /// Lands the action's saves. A failure is told to the player as any failed save is; the saves
  /// then wait in memory and land with the next one.
  bool commit();
  /// For an action that is refused when it cannot be saved: on a failure nothing of it lands or
  /// waits, nothing is told, and the caller takes the action back in memory and says why.
  bool commit_or_discard();
  /// Lands the action's saves, telling nothing: on a failure they wait in memory as with `commit`,
  /// and the caller says what that means.
  bool try_commit();

 private:
  engine::save_folder::step step_;
};

}  // namespace kelvara
