/*
 * Mixes the tracks that move one property or setter, and writes the result at most once per round.
 * The order is `hand_over` when states change, then `advance_fade` and the `mix` calls, then
 * `write`, which blends out of the old pose while a fade lasts. Each write starts the next mix
 * from the rest pose again.
 */
#include "engine/anim/animation_channel.h"

#include "engine/anim/easing.h"
#include "engine/core/scene_object.h"

namespace kelvara::engine {
namespace {

vec3 read(const scene_object& target, animation_channel::property moved) {
  if (moved == animation_channel::property::rotation) {
    // Signed, so that a blend from a slight turn to the left does not go the long way round.
    const vec3 angles = target.local_euler();
    // A turn of 350 degrees is read as -10.
    return {delta_degrees(0, angles.x), delta_degrees(0, angles.y), delta_degrees(0, angles.z)};
  }
  return moved == animation_channel::property::scale ? target.local_scale()
                                                     : target.local_position();
}

}  // namespace

// `rest_` must stay declared ahead of `mixed_` and `written_`, which copy it.
animation_channel::animation_channel(scene_object& target, property moved)
    : target_(&target),
      property_(moved),
      rest_{read(target, moved)},
      mixed_(rest_),
      written_(rest_) {}

animation_channel::animation_channel(std::function<void(float)> setter, std::string name,
                                     float rest)
    : setter_(std::move(setter)),
      name_(std::move(name)),
      rest_{vec3{rest}},
      mixed_(rest_),
      written_(rest_) {}

bool animation_channel::is(const scene_object& target, property moved) const {
  return target_ == &target && property_ == moved;
}

void animation_channel::hand_over(float fade_seconds) {
  fade_from_ = written_;
  fade_seconds_ = fade_left_ = fade_seconds;
  // An object is written even if no track mixes into it, which carries it back to rest. A setter
  // runs only when something was mixed.
  due_ = target_ != nullptr;
}

bool animation_channel::advance_fade(float seconds) {
  if (fade_left_ <= 0) {
    return false;
  }
  // The step that uses up the fade still returns true and marks the channel due, so a last write
  // lands on the unfaded pose.
  fade_left_ -= seconds;
  due_ = target_ != nullptr;
  return true;
}

// Order matters for base values: 10 at full weight and then 20 at weight 0.5 gives 15. Additive
// values sum up in the offset instead.
void animation_channel::mix(vec3 value, bool additive, float weight) {
  if (additive) {
    mixed_.offset += value * weight;
  } else {
    mixed_.base = weight >= 1 ? value : lerp(mixed_.base, value, weight);
  }
  due_ = true;
}

void animation_channel::write() {
  if (!std::exchange(due_, false)) {
    return;
  }
  written_ = std::exchange(mixed_, rest_);
  // Skipped for a fade of 0 seconds, which also avoids dividing by zero. The blended value is kept
  // in `written_`, so a new fade that cuts in starts from the pose on show.
  if (fade_left_ > 0) {
    const float old_share = ease(easing::smooth, fade_left_ / fade_seconds_);
    written_ = {lerp(written_.base, fade_from_.base, old_share),
                lerp(written_.offset, fade_from_.offset, old_share)};
  }
  apply(written_);
}

void animation_channel::apply(const blend& value) const {
  switch (property_) {
    case property::position:
      target_->set_local_position(value.base + value.offset);
      break;
    case property::rotation:
      // The offset multiplies from the right, so it turns about the axes of the base rotation.
      target_->set_local_rotation(from_euler(value.base) * from_euler(value.offset));
      break;
    case property::scale:
      target_->set_local_scale(value.base);
      break;
    case property::custom:
      setter_(value.base.x);
      break;
  }
}

}  // namespace kelvara::engine
