/*
 * Keeps a level in decibels for each group and moves it towards the target set by the last
 * snapshot. transition_to sets the targets and the glide time, advance moves the levels, and mix
 * walks from a group up through its parents to combine levels, parameters and cut-offs on request.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvara::engine {

void audio_mixer::add_group(mixer_group group) {
  buses_.push_back({.group = std::move(group)});
}

void audio_mixer::add_snapshot(std::string name, levels group_levels) {
  snapshots_[std::move(name)] = std::move(group_levels);
}

bool audio_mixer::transition_to(std::string_view snapshot, float seconds) {
  const auto found = snapshots_.find(snapshot);
  if (found == snapshots_.end()) {
    return false;
  }
  for (bus& each : buses_) {
    const auto level = found->second.find(each.group.name);
    each.target_db = level == found->second.end() ? 0.0f : level->second;
  }
  snapshot_ = snapshot;
  glide_left_ = seconds;
  // With a glide of 0 seconds this puts the levels on their targets at once; with a longer one it
  // moves nothing yet.
  advance(0.0f);
  return true;
}

void audio_mixer::set_parameter(std::string_view name, float value) {
  parameters_[std::string(name)] = value;
}

float audio_mixer::parameter(std::string_view name, float unset) const {
  const auto found = parameters_.find(name);
  return found == parameters_.end() ? unset : found->second;
}

group_mix audio_mixer::mix(std::string_view group) const {
  group_mix result;
  for (const bus* each = find(group); each != nullptr; each = find(each->group.parent)) {
    const float level_db = each->level_db + parameter(each->group.volume_parameter);
    // Gains multiply up the chain: a group at -20 dB in a parent at -20 dB gives 0.1 * 0.1 = 0.01.
    result.gain *= level_db <= silence_db ? 0.0f : std::pow(10.0f, level_db / 20.0f);
    result.cutoff_hz =
        std::min(result.cutoff_hz, parameter(each->group.low_pass_parameter, result.cutoff_hz));
  }
  return result;
}

void audio_mixer::advance(float seconds) {
  // Dividing by the time left keeps the glide even. From 0 to -20 dB in 1 s, a step of 0.25 s
  // gives -5, and the next covers a third of the remaining -15, giving -10.
  const float share = seconds < glide_left_ ? seconds / glide_left_ : 1.0f;
  for (bus& each : buses_) {
    each.level_db = std::lerp(each.level_db, each.target_db, share);
  }
  glide_left_ = std::max(glide_left_ - seconds, 0.0f);
}

const audio_mixer::bus* audio_mixer::find(std::string_view group) const {
  const auto found =
      std::ranges::find_if(buses_, [group](const bus& each) { return each.group.name == group; });
  return found == buses_.end() ? nullptr : &*found;
}

}  // namespace kelvara::engine
