#pragma once

#include <string_view>
#include <vector>

#include "framework/prelude.h"

namespace kelvara {

namespace engine {
class audio_clip;
class audio_source;
}  // namespace engine

/// Plays every sound by name. Effects share a fixed set of sources; the music and the ambience have
/// one each. Other sources join the mixer through the groups "sound", "interface" and "music".
class zu_audio : public component {
 public:
  void load_metadata();

  /// Dropped when every source is busy. Plays in the group that `group_of` names for it.
  void Play(std::string_view name, float pitch = 1, float volume = 1);
  /// At a random pitch, and at the volume that its source last had.
  void Random(std::string_view name);
  /// An interface sound, such as a button's tap: through the group "interface", which keeps it
  /// under the music.
  void Tap(std::string_view name);

  /// A piece that is already set plays on undisturbed. An empty name asks for silence.
  void Music(std::string_view name);
  void Ambient(std::string_view name);

  /// Glides to "normal", "duck_music" or "boost_music"; a time of 0 is a quick glide.
  void snapshot(std::string_view name, float time);
  /// Sets a mixer parameter from 0 (silent) to 1 (full).
  void set_volume(std::string_view id, float value);

  bool has_sound(std::string_view name) const;

  /// "interface" for the interface's own cues (taps, toggles, pop-ups, chimes, toasts, whooshes),
  /// which sit under the music and still follow the player's sound setting; "sound" for what is
  /// heard in the world: engines, tools, the tree's lights, the jukebox and the television.
  static std::string_view group_of(std::string_view name);

  engine::audio_source* music_buffer = nullptr;
  engine::audio_source* ambient_buffer = nullptr;
  int buffer_size = 24;

 private:
  engine::audio_source* idle_source() const;
  void play_in(std::string_view group, std::string_view name, float pitch, float volume);

  std::vector<engine::audio_source*> sound_buffers;
};

}  // namespace kelvara
