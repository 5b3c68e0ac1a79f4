#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara::engine {

/// A bus that sources play through. Its parameters are names that the mixer exposes.
struct mixer_group {
  std::string name;
  std::string parent;              ///< Empty for a group that feeds the output.
  std::string volume_parameter;    ///< Decibels, 0 until set.
  std::string low_pass_parameter;  ///< Cut-off in hertz, open until set.
};

/// What a group and all the groups above it do to a sound.
struct group_mix {
  float gain = 1.0f;
  float cutoff_hz = 22000.0f;
};

/// A tree of groups whose levels follow timed snapshots and exposed parameters.
class audio_mixer {
 public:
  /// Decibels by group name; a group left out stays at 0.
  using levels = std::map<std::string, float, std::less<>>;

  /// At this level and below a group is mute.
  static constexpr float silence_db = -80.0f;

  void add_group(mixer_group group);
  void add_snapshot(std::string name, levels group_levels);

  /// Glides from the present levels, replacing a glide in progress. False for an unknown name.
  bool transition_to(std::string_view snapshot, float seconds);
  /// The snapshot last asked for.
  const std::string& snapshot() const { return snapshot_; }

  void set_parameter(std::string_view name, float value);
  float parameter(std::string_view name, float unset = 0.0f) const;

  /// An unknown group leaves the sound as it is.
  group_mix mix(std::string_view group) const;

  void advance(float seconds);

 private:
  struct bus {
    mixer_group group;
    float level_db = 0.0f;
    float target_db = 0.0f;
  };

  const bus* find(std::string_view group) const;

  std::vector<bus> buses_;
  std::map<std::string, levels, std::less<>> snapshots_;
  std::map<std::string, float, std::less<>> parameters_;
  std::string snapshot_;
  float glide_left_ = 0.0f;
};

}  // namespace kelvara::engine
