#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/system.h"

namespace kelvara::engine {

class audio_source;
class scene_object;

/// All that can be heard in the world: the shipped clips, the playing sources and their mixer.
/// It keeps time by itself, so a game with no sound device behaves like one with.
class audio_scene : public system {
 public:
  audio_scene();

  audio_mixer mixer;
  /// The ears for positioned sources, usually the camera. With none they are heard as flat ones.
  scene_object* listener = nullptr;

  /// The clip assets/sounds/<any folder>/<name>.ogg, or null. It lives as long as the world.
  const audio_clip* find_clip(std::string_view name) const;

  const std::vector<audio_source*>& playing() const { return playing_; }

  void begin_frame() override;

 private:
  friend class audio_source;

  std::map<std::string, audio_clip, std::less<>> clips_;
  std::vector<audio_source*> playing_;
  unsigned last_take_ = 0;
};

/// The current world's clip of that name, or null.
const audio_clip* find_clip(std::string_view name);

}  // namespace kelvara::engine
