#pragma once

#include <deque>
#include <vector>

#include "framework/prelude.h"
#include "racing/rewards/experience.h"

namespace kelvara {

namespace engine {
class audio_source;
}
class exp_bar;

/// Gives the player experience, and fills the bars with it. A gain is the player's at once; the
/// bars only catch up, one gain after another.
class exp_meter : public component {
 public:
  /// What `credit` multiplies by.
  static constexpr int gain_multiplier = 3;

  /// Adds three times `value`, with a basic chest for each level crossed. The caller saves.
  void credit(int value);
  /// Starts filling the bars with what has been credited.
  void update_exp_bars();
  void flush();

  /// Where the bars stand, which is behind the save while gains wait to be shown.
  exp_progress shown() const;

  experience_tables tables = experience_tables::load();
  std::vector<exp_bar*> exp_bars;
  engine::audio_source* fx_mechanical = nullptr;
  engine::audio_source* fx_tone = nullptr;

 private:
  routine fill_all();
  routine fill(int gain);
  void show_step(exp_progress reached, int gained);
  void level_up();

  std::deque<int> unshown_gains_;
  exp_progress shown_;
  routine_handle filling_;
};

}  // namespace kelvara
