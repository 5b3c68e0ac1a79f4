#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace kelvara::engine {

class scene_object;

/// One thing that an animator moves. Its tracks are mixed here, then written once.
class animation_channel {
 public:
  enum class property { position, rotation, scale, custom };

  /// The object's present pose becomes the one it rests in.
  animation_channel(scene_object& target, property moved);
  animation_channel(std::function<void(float)> setter, std::string name, float rest);

  bool is(const scene_object& target, property moved) const;
  bool is(const std::string& name) const { return !name.empty() && name == name_; }

  /// Called when a state that keys this channel starts or is left: the next writes blend over from
  /// the last, and a pose that nothing keys any more goes back to rest.
  void hand_over(float fade_seconds);
  /// True while a fade is under way.
  bool advance_fade(float seconds);

  void mix(vec3 value, bool additive, float weight);
  /// Writes what has been mixed since the last write, if anything.
  void write();

 private:
  struct blend {
    vec3 base;
    vec3 offset;
  };

  void apply(const blend& value) const;

  scene_object* target_ = nullptr;
  property property_ = property::custom;
  std::function<void(float)> setter_;
  std::string name_;
  blend rest_;
  blend mixed_;
  blend written_;
  blend fade_from_;
  float fade_seconds_ = 0;
  float fade_left_ = 0;
  bool due_ = false;
};

}  // namespace kelvara::engine
