#include "engine/audio/audio_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace kelvara::engine {
namespace {

constexpr std::string_view sound_folders[] = {"sfx", "sfx_vo", "music"};

std::vector<std::string> names_in(std::string_view folder) {
  return assets::list(fmt::format("sounds/{}", folder), ".ogg");
}

}  // namespace

audio_scene::audio_scene() {
  for (const std::string_view folder : sound_folders) {
    for (const std::string& name : names_in(folder)) {
      const std::string path = assets::path_of(fmt::format("sounds/{}/{}.ogg", folder, name));
      if (!clips_.try_emplace(name, name, path).second) {
        log::error("The sound {} has the name of another.", path);
      }
    }
  }
}

const audio_clip* audio_scene::find_clip(std::string_view name) const {
  const auto found = clips_.find(name);
  return found != clips_.end() ? &found->second : nullptr;
}

// Sound runs on real time: pausing the game does not stop the music.
void audio_scene::begin_frame() {
  const float seconds = clock().real_delta_time();
  mixer.advance(seconds);
  // Backwards, because a source that runs out leaves the list.
  for (std::size_t i = playing_.size(); i > 0; --i) {
    playing_[i - 1]->advance(seconds);
  }
}

const audio_clip* find_clip(std::string_view name) {
  return the<audio_scene>().find_clip(name);
}

}  // namespace kelvara::engine
