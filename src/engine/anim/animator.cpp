/*
 * Runs each layer's clock, fires its cues and blends the states into channels that write to the
 * scene. Starting a state gives its channels the fade and poses at once; from then on on_update
 * advances fades, weighted loops and running layers, and poses only if stale_ is set. pose mixes
 * the layers first, then the parameter states, and writes the channels last. Cues and end actions
 * may start or stop states in the middle of an update, which the code that called them detects by
 * a change in the layer's take.
 */
#include "engine/anim/animator.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace kelvara::engine {
namespace {

/// After the game's own updates, so that a parameter shows in the frame in which it is set.
constexpr int after_game_code = 1000;

}  // namespace

animation_state& animator::state(const std::string& name) {
  const auto found = std::ranges::find(states_, name, &animation_state::name);
  return found != states_.end() ? *found : states_.emplace_back(*this, name);
}

animation_state& animator::scrubbed_by(const std::string& parameter) {
  stale_ = true;
  return parameter_states_.emplace_back(parameter_state{{*this, parameter}, true}).state;
}

animation_state& animator::weighted_by(const std::string& parameter) {
  return parameter_states_.emplace_back(parameter_state{{*this, parameter}, false}).state;
}

void animator::play(std::string_view name, float fade_seconds) {
  const animation_state* wanted = find(name);
  // An unknown name goes on to restart too, which logs it. A state that has run out is still
  // current but no longer playing, so it starts again.
  if (wanted == nullptr || current(wanted->layer_) != name || !playing(wanted->layer_)) {
    restart(name, fade_seconds);
  }
}

void animator::restart(std::string_view name, float fade_seconds) {
  const animation_state* wanted = find(name);
  if (wanted == nullptr) {
    log::error("The animator of '{}' has no state '{}'.", object().name(), name);
    return;
  }
  playback& layer = layers_[wanted->layer_];
  // The channels of both the outgoing and the incoming state get the fade, and this has to happen
  // before pose mixes the new state.
  for (const animation_state* changing : {layer.state, wanted}) {
    if (changing != nullptr) {
      for (const auto& track : changing->tracks_) {
        channels_[track.channel].hand_over(fade_seconds);
      }
    }
  }
  // Time and next_cue go back to 0 but take goes up, so a run_cues call still on the stack sees
  // that its state was replaced, even by itself.
  layer = {.state = wanted, .running = true, .take = layer.take + 1};
  pose();
}

void animator::stop(int layer) {
  playback& stopped = layers_[layer];
  stopped.running = false;
  ++stopped.take;
}

bool animator::playing(int layer) const {
  const auto found = layers_.find(layer);
  return found != layers_.end() && found->second.running;
}

std::string_view animator::current(int layer) const {
  const auto found = layers_.find(layer);
  if (found == layers_.end() || found->second.state == nullptr) {
    return {};
  }
  return found->second.state->name();
}

void animator::set_float(std::string_view parameter, float value) {
  if (value != get_float(parameter)) {
    parameters_[std::string(parameter)] = value;
    stale_ = true;
  }
}

float animator::get_float(std::string_view parameter) const {
  const auto found = parameters_.find(parameter);
  return found != parameters_.end() ? found->second : 0;
}

void animator::on_enable() {
  for (const animation_state& each : states_) {
    if (each.autoplays_ && !playing(each.layer_)) {
      restart(each.name());
    }
  }
}

void animator::on_update() {
  const float seconds =
      time_ == time_source::game ? clock().delta_time() : clock().real_delta_time();
  for (animation_channel& channel : channels_) {
    // The call stands left of the || so that every channel's fade advances even when stale_ is
    // already true.
    stale_ = channel.advance_fade(seconds) || stale_;
  }
  for (parameter_state& each : parameter_states_) {
    // At weight 0 the loop's clock stands still and later goes on from there. A length of 0 has to
    // be kept out, as fmod would give NaN.
    if (!each.scrubbed && each.state.length() > 0 && get_float(each.state.name()) != 0) {
      each.time = std::fmod(each.time + seconds, each.state.length());
      stale_ = true;
    }
  }
  for (auto& [index, layer] : layers_) {
    if (layer.running) {
      advance(layer, seconds);
    }
  }
  if (stale_) {
    pose();
  }
}

void animator::on_disable() {
  for (auto& [index, layer] : layers_) {
    stop(index);
  }
}

int animator::step_order() const {
  return after_game_code;
}

std::size_t animator::channel_of(scene_object& target, animation_channel::property moved) {
  const auto found = std::ranges::find_if(
      channels_, [&](const animation_channel& each) { return each.is(target, moved); });
  // Taken before emplace_back can invalidate the iterator. For a new channel it equals the old
  // size, which is the index the channel gets.
  const std::size_t index = found - channels_.begin();
  if (found == channels_.end()) {
    channels_.emplace_back(target, moved);
  }
  return index;
}

std::size_t animator::channel_of(std::function<void(float)> setter, const std::string& name,
                                 float rest) {
  const auto found =
      std::ranges::find_if(channels_, [&](const animation_channel& each) { return each.is(name); });
  const std::size_t index = found - channels_.begin();
  if (found == channels_.end()) {
    channels_.emplace_back(std::move(setter), name, rest);
  }
  return index;
}

const animation_state* animator::find(std::string_view name) const {
  const auto found = std::ranges::find(states_, name, &animation_state::name);
  return found != states_.end() ? &*found : nullptr;
}

void animator::advance(playback& layer, float seconds) {
  const animation_state& state = *layer.state;
  layer.time += seconds;
  stale_ = true;
  // Cues run before the wrap, so those near the end are not lost. With a length of 2, a step from
  // 1.9 to 2.2 fires the rest of the lap, wraps to 0.2 and fires the cues up to there. A loop of
  // length 0 finishes, as it could never use up its time.
  while (run_cues(layer) && layer.time >= state.length()) {
    if (!state.loops_ || state.length() <= 0) {
      finish(layer);
      return;
    }
    layer.time -= state.length();
    layer.next_cue = 0;
  }
}

// False when a cue has stopped or replaced the state.
bool animator::run_cues(playback& layer) {
  const unsigned take = layer.take;
  const auto& cues = layer.state->cues_;
  // Stops at the first cue still ahead, so it relies on cues_ being in time order.
  while (layer.take == take && layer.next_cue < cues.size() &&
         cues[layer.next_cue].time <= layer.time) {
    // next_cue moves on before the action runs, so a restart inside the action leaves it at 0.
    cues[layer.next_cue++].action();
  }
  return layer.take == take;
}

void animator::finish(playback& layer) {
  const animation_state& state = *layer.state;
  const unsigned take = layer.take;
  layer.running = false;
  pose();
  if (state.end_action_) {
    state.end_action_();
  }
  // An end action that started or stopped something on this layer has changed take, and so
  // overrides next_.
  if (layer.take == take && !state.next_.empty()) {
    restart(state.next_);
  }
}

void animator::mix(const animation_state& state, float time, float weight) {
  for (const auto& track : state.tracks_) {
    channels_[track.channel].mix(track.sample(time), track.additive, weight);
  }
}

void animator::pose() {
  stale_ = false;
  for (const auto& [index, layer] : layers_) {
    if (layer.state != nullptr) {
      mix(*layer.state, layer.time, 1);
    }
  }
  for (const parameter_state& each : parameter_states_) {
    // For a scrubbed state the value is the time, at full weight; for a weighted one it is the
    // weight, and the time comes from the state's own clock.
    const float value = get_float(each.state.name());
    mix(each.state, each.scrubbed ? value : each.time, each.scrubbed ? 1 : value);
  }
  for (animation_channel& channel : channels_) {
    channel.write();
  }
}

}  // namespace kelvara::engine
