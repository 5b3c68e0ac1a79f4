#pragma once

#include <memory>

#include "framework/prelude.h"
#include "online/testbed/zu_save_fake.h"

namespace kelvara {

class fake_race_manager;
class menu_multiplayer2;
class photon_launcher2;

/// The root of the network test scene, which tries the rooms without the rest of the game. There
/// is one: a second is refused.
class zu_fake : public component {
 public:
  static constexpr const char* duplicate_message =
      "More than one zu_fake script instance is in the scene. This will break things.";
  static inline zu_fake* core = nullptr;

  std::unique_ptr<zu_save_fake> save;
  fake_race_manager* race_manager = nullptr;
  photon_launcher2* photon = nullptr;
  menu_multiplayer2* menu_multiplayer = nullptr;

  /// Set by the scene; the launcher and the menu must be in place before the first frame.
  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  /// Whether this one is the scene's root, and not a refused second.
  bool accepted() const { return core == this; }
};

}  // namespace kelvara
