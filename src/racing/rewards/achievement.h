#pragma once

#include <string>
#include <vector>

#include "racing/rewards/achievement_state.h"

namespace kelvara {

/// The filters of the achievements page.
enum class achievement_mode { all, todo, completed, claim };

/// A goal that counts one kind of action, and how far the player has come with it.
struct achievement : achievement_state {
  /// The shipped list. Saves match it by position, so only ever append to it.
  static std::vector<achievement> load_list();

  /// True only for the report that completes it.
  bool advance(int value);
  bool claimable() const { return completed && !claimed; }
  bool admitted_by(achievement_mode mode) const;

  std::string id;
  std::string action_id;
  std::string title;
  std::string description;
  std::string icon;
  int counter_max = 1;
  int cash = 0;
  int exp = 0;
};

}  // namespace kelvara
