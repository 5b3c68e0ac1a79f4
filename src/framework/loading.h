#pragma once

#include <string>
#include <vector>

#include "engine/ui/fwd.h"
#include "framework/singleton.h"

namespace kelvara {

namespace engine {
class animator;
}

/// The boot screen. It shows a tip and the version, and uncovers the game once that has started.
class loading : public singleton<loading> {
 public:
  /// Its "close" state hides the screen.
  engine::animator* anim = nullptr;
  engine::ui::label* text = nullptr;
  engine::ui::label* version = nullptr;
  std::vector<std::string> tips;
  bool game_started = false;

  void on_start() override;

 private:
  routine LoadSceneAsync();
};

}  // namespace kelvara
