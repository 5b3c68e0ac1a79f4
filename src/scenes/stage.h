#pragma once

#include "framework/prelude.h"

namespace kelvara {

class GameManager;
class ui_hud;
class zu;
class zu_menu;

/// What every scene builder is given: the managers to register with, and the places to build in.
/// Nothing is created or started until every builder has run.
struct stage {
  zu& root;
  GameManager& game;
  ui_hud& hud;
  zu_menu& menu;

  /// The parent of the 3D scenes.
  scene_object& world;

  // Full-screen layers of the interface, from the back to the front.
  /// Panels over the 3D scene; add each to `hud.panels`.
  scene_object& panels;
  /// Pages of the 2D menu, over its backdrop; add each to `menu.pages`.
  scene_object& pages;
  /// Over the top bar, and under the toasts and the modal messages.
  scene_object& dialogs;
};

}  // namespace kelvara
