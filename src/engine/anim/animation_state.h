#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"

namespace kelvara::engine {

class animator;
class scene_object;

/// A value at a time in seconds, and how it is reached from the key before.
template <typename Value>
struct keyframe {
  float time = 0;
  Value value{};
  easing arrival = easing::smooth;
};

/// Keys in time order. The first and the last hold before and after them.
using vector_keys = std::vector<keyframe<vec3>>;
using float_keys = std::vector<keyframe<float>>;

/// One named motion of an animator, written as a chain:
///
///     lid_animator.state("open")
///         .turn_by(lid, {{0, {}}, {0.6f, {-110, 0, 0}, easing::overshoot}})
///         .at(0.2f, [this] { sparkle.burst(); });
///
/// It lasts until its latest key or event. Poses are local and angles are Euler degrees, blended
/// as plain numbers, so that a key may lie many turns from the last.
class animation_state {
 public:
  animation_state(animator& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

  // Tracks that replace a part of the pose.
  animation_state& position(scene_object& target, vector_keys keys);
  animation_state& rotation(scene_object& target, vector_keys keys);
  animation_state& scale(scene_object& target, vector_keys keys);
  animation_state& scale(scene_object& target, const float_keys& keys);

  // Tracks that add to what the layers below give, or else to the pose the object had when it was
  // first keyed.
  animation_state& move_by(scene_object& target, vector_keys keys);
  animation_state& turn_by(scene_object& target, vector_keys keys);

  /// A track for anything else: an alpha, a field of view. Tracks that give the same `channel`
  /// name are the same value, and so cross-fade and layer.
  animation_state& drive(std::function<void(float)> setter, const float_keys& keys,
                         const std::string& channel = {});
  animation_state& drive_by_curve(std::function<void(float)> setter, const curve& shape,
                                  const std::string& channel = {});

  /// Called as the time passes, on every lap of a loop.
  animation_state& at(float time, std::function<void()> action);
  /// Called when the state runs out, which a loop or an interrupted state never does.
  animation_state& on_end(std::function<void()> action);
  /// The state that follows this one.
  animation_state& then(std::string next);

  animation_state& loop();
  animation_state& lasting(float seconds);
  /// Each layer plays one state, and higher layers go over lower ones.
  animation_state& on_layer(int layer);
  /// Plays from its start whenever the animator goes live with nothing on this state's layer.
  animation_state& autoplay();

  const std::string& name() const { return name_; }
  float length() const { return length_; }

 private:
  friend class animator;

  struct track {
    std::size_t channel = 0;
    bool additive = false;
    std::function<vec3(float)> sample;
  };

  struct cue {
    float time = 0;
    std::function<void()> action;
  };

  animation_state& add_track(std::size_t channel, bool additive, vector_keys keys);

  animator& owner_;
  std::string name_;
  std::vector<track> tracks_;
  std::vector<cue> cues_;
  std::function<void()> end_action_;
  std::string next_;
  float length_ = 0;
  int layer_ = 0;
  bool loops_ = false;
  bool autoplays_ = false;
};

}  // namespace kelvara::engine
