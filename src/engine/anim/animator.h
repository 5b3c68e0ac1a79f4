#pragma once

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_channel.h"
#include "engine/anim/animation_state.h"
#include "engine/core/component.h"

namespace kelvara::engine {

enum class time_source { game, real };

/// Plays named states that are keyed in code. It writes to the scene only while something moves,
/// and a state that has run out leaves its last pose. Switching it off drops what it was playing.
class animator : public component {
 public:
  /// Real time goes on while the game is paused.
  explicit animator(time_source time = time_source::game) : time_(time) {}

  /// The state of that name, made on first use.
  animation_state& state(const std::string& name);
  /// A state that is always applied and whose time is the parameter's value: a needle, a pedal.
  animation_state& scrubbed_by(const std::string& parameter);
  /// A loop that always runs and whose weight is the parameter's value: a rumble.
  animation_state& weighted_by(const std::string& parameter);

  /// Starts the state unless it is already running. It takes its first pose at once, and on an
  /// inactive object waits there. An unknown name is logged as an error.
  void play(std::string_view name, float fade_seconds = 0);
  /// The same, but from the start in any case.
  void restart(std::string_view name, float fade_seconds = 0);
  /// Leaves the layer's pose as it is.
  void stop(int layer = 0);

  bool playing(int layer = 0) const;
  /// The state that the layer is running or has run out of; empty for none.
  std::string_view current(int layer = 0) const;

  void set_float(std::string_view parameter, float value);
  float get_float(std::string_view parameter) const;

  void on_enable() override;
  void on_update() override;
  void on_disable() override;
  int step_order() const override;

 private:
  friend class animation_state;

  struct playback {
    const animation_state* state = nullptr;
    float time = 0;
    std::size_t next_cue = 0;
    bool running = false;
    unsigned take = 0;  // counts starts and stops, so that a cue can tell it was interrupted
  };

  struct parameter_state {
    animation_state state;  // named after its parameter
    bool scrubbed = false;
    float time = 0;
  };

  std::size_t channel_of(scene_object& target, animation_channel::property moved);
  std::size_t channel_of(std::function<void(float)> setter, const std::string& name, float rest);
  const animation_state* find(std::string_view name) const;
  void advance(playback& layer, float seconds);
  bool run_cues(playback& layer);
  void finish(playback& layer);
  void mix(const animation_state& state, float time, float weight);
  void pose();

  time_source time_;
  std::list<animation_state> states_;
  std::list<parameter_state> parameter_states_;
  std::vector<animation_channel> channels_;
  std::map<int, playback> layers_;
  std::map<std::string, float, std::less<>> parameters_;
  bool stale_ = false;
};

}  // namespace kelvara::engine
