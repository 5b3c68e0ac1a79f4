#pragma once

#include <array>

#include "framework/prelude.h"
#include "racing/rewards/chest.h"

namespace kelvara {

namespace engine {
class animator;
class mesh_renderer;
}  // namespace engine

struct chest_finish {
  color panels;
  color trim;
};

/// The vault where chests are opened, one by one or all at once. A chest stays in the save until
/// the write that pays for it, so leaving at any moment neither loses nor repeats a prize.
class loot_scene : public component {
 public:
  /// Starts a visit with every chest of the kind that the player owns.
  void load_chest(kelvara::chest_type type);

  void toggle_open_chest();
  void toggle_open_all_chests();
  void toggle_queue_next();

  const chest& contents_of(kelvara::chest_type type) const;

  kelvara::chest_type chest_type = chest_type::basic;

  /// Plays "enter" and "open".
  engine::animator* anim = nullptr;
  /// Their first two materials are the panels and the trim.
  std::vector<engine::mesh_renderer*> renderers;
  /// By `chest_type`.
  std::array<chest_finish, 3> finishes;

  ui::label* title = nullptr;
  ui::label* prompt_chest_count = nullptr;
  scene_object* button_open_chest = nullptr;
  scene_object* button_open_all = nullptr;
  scene_object* button_queue_next = nullptr;
  /// Leaves the chests that are still shut for later; hidden while a lid is opening.
  scene_object* button_back = nullptr;

 private:
  int chest_count() const;
  void hide_controls();
  routine present();
  routine open(int count);
  void give_rewards(int count);

  std::array<chest, 3> chests_ = chest::load_all();
};

}  // namespace kelvara
