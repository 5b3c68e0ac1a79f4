#pragma once

#include <array>
#include <string_view>

#include "framework/prelude.h"
#include "racing/rewards/achievement.h"
#include "racing/rewards/tile_achievement.h"

namespace kelvara {

namespace engine::ui {
class scroll_view;
}

/// The player's goals, and the page where their rewards are claimed.
class achievements : public component {
 public:
  /// Takes over the saved states, whenever they have been read.
  void load_metadata();

  /// Reports `value` actions of the kind `id`, such as "win_race", and saves.
  void add_value(std::string_view id, int value);
  /// The same, for a caller that saves along with more of its own.
  void count(std::string_view id, int value);
  void claim_achievement(achievement& data);
  /// Writes every achievement's state.
  void save();

  void toggle_mode(achievement_mode chosen);
  /// The claim filter is offered only while there is something to claim.
  void load_buttons();
  void load_tiles();

  std::vector<achievement> achievement_list = achievement::load_list();
  achievement_mode mode = achievement_mode::all;

  /// In the order of the list.
  std::vector<tile_achievement> achievement_tiles;
  /// By `achievement_mode`.
  std::array<ui::button*, 4> filters{};
  ui::scroll_view* content = nullptr;
  ui::label* tally = nullptr;
  scene_object* empty = nullptr;

 private:
  bool any_claimable() const;
  void pay(achievement& data);
};

}  // namespace kelvara
