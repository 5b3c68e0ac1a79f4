/*
 * Builds up an animation state: tracks that give a value for a time, cues, and what happens at the
 * end. Each method returns the state itself, so calls can be chained. The keyed methods ask the
 * owning animator for a channel and pass through `add_track`, which also stretches the state's
 * length to the last key.
 */
#include "engine/anim/animation_state.h"

#include "engine/anim/animator.h"

namespace kelvara::engine {
namespace {

using property = animation_channel::property;

// Needs at least one key, in ascending time. Times before the first key or after the last hold
// that key's value.
vec3 sample(const vector_keys& keys, float time) {
  const auto next = std::ranges::upper_bound(keys, time, {}, &keyframe<vec3>::time);
  if (next == keys.begin()) {
    return next->value;
  }
  const keyframe<vec3>& last = *std::prev(next);
  if (next == keys.end()) {
    return last.value;
  }
  // The later key's easing shapes the way to it. With keys at 0 and 2 seconds, time 0.5 gives a
  // share of 0.25 before easing. `last.time` is at most `time` and `next->time` is above it, so
  // the span is never zero, even if two keys share a time to make a jump.
  const float share = ease(next->arrival, inverse_lerp(last.time, next->time, time));
  return glm::mix(last.value, next->value, share);
}

// Copies the number into all three axes: a scale becomes uniform, and a setter's channel reads
// back x.
vector_keys widen(const float_keys& keys) {
  vector_keys wide;
  for (const auto& key : keys) {
    wide.push_back({key.time, vec3{key.value}, key.arrival});
  }
  return wide;
}

}  // namespace

animation_state& animation_state::position(scene_object& target, vector_keys keys) {
  return add_track(owner_.channel_of(target, property::position), false, std::move(keys));
}

animation_state& animation_state::rotation(scene_object& target, vector_keys keys) {
  return add_track(owner_.channel_of(target, property::rotation), false, std::move(keys));
}

animation_state& animation_state::scale(scene_object& target, vector_keys keys) {
  return add_track(owner_.channel_of(target, property::scale), false, std::move(keys));
}

animation_state& animation_state::scale(scene_object& target, const float_keys& keys) {
  return scale(target, widen(keys));
}

animation_state& animation_state::move_by(scene_object& target, vector_keys keys) {
  return add_track(owner_.channel_of(target, property::position), true, std::move(keys));
}

animation_state& animation_state::turn_by(scene_object& target, vector_keys keys) {
  return add_track(owner_.channel_of(target, property::rotation), true, std::move(keys));
}

animation_state& animation_state::drive(std::function<void(float)> setter, const float_keys& keys,
                                        const std::string& channel) {
  // The first key's value is the channel's rest. Without keys the channel is still requested, but
  // no track is added.
  const float rest = keys.empty() ? 0 : keys.front().value;
  return add_track(owner_.channel_of(std::move(setter), channel, rest), false, widen(keys));
}

animation_state& animation_state::drive_by_curve(std::function<void(float)> setter,
                                                 const curve& shape, const std::string& channel) {
  // The curve is copied into the track, so the caller's may go away. This bypasses `add_track`, so
  // the length is set below.
  tracks_.push_back({.channel = owner_.channel_of(std::move(setter), channel, shape.evaluate(0)),
                     .sample = [shape](float time) { return vec3{shape.evaluate(time)}; }});
  return lasting(shape.keys().empty() ? 0 : shape.keys().back().time);
}

animation_state& animation_state::at(float time, std::function<void()> action) {
  // Keeps the cues sorted by time, and those of equal time in the order they were added. The state
  // is then made long enough to reach the cue.
  cues_.insert(std::ranges::upper_bound(cues_, time, {}, &cue::time), {time, std::move(action)});
  return lasting(time);
}

animation_state& animation_state::on_end(std::function<void()> action) {
  // There is one end action, so a second call replaces the first.
  end_action_ = std::move(action);
  return *this;
}

animation_state& animation_state::then(std::string next) {
  next_ = std::move(next);
  return *this;
}

animation_state& animation_state::loop() {
  loops_ = true;
  return *this;
}

animation_state& animation_state::lasting(float seconds) {
  // Only ever lengthens: asking for 1 second after a key at 2 leaves 2.
  length_ = std::max(length_, seconds);
  return *this;
}

animation_state& animation_state::on_layer(int layer) {
  layer_ = layer;
  return *this;
}

animation_state& animation_state::autoplay() {
  autoplays_ = true;
  return *this;
}

animation_state& animation_state::add_track(std::size_t channel, bool additive, vector_keys keys) {
  if (keys.empty()) {
    return *this;
  }
  // Must come before the keys are moved into the track, and relies on the last key being the
  // latest.
  lasting(keys.back().time);
  tracks_.push_back(
      {channel, additive, [keys = std::move(keys)](float time) { return sample(keys, time); }});
  return *this;
}

}  // namespace kelvara::engine
