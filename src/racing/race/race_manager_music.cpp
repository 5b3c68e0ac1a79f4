// The music of the fly-over and of the results.

#include "engine/audio/audio_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/sky/sky.h"
#include "framework/zu.h"
#include "racing/race/race_manager.h"
#include "simulation/weather/zu_weather.h"

namespace kelvara {
namespace {

// Seconds that fade_routine takes to bring the music down.
constexpr float fade_seconds = 2.4f;
// Without a placing to cheer, the results pick the day's theme up near its chorus.
constexpr int earliest_chorus = 40;
constexpr int chorus_limit = 45;

// Noon itself is still morning and 16 still afternoon; from just past 16 through to 6 the evening
// theme plays.
std::string_view theme_of_the_hour() {
  const float hour = zu::core->weather->sky->hour;
  if (hour > 6 && hour <= 12) {
    return "theme_race_morning";
  }
  return hour > 12 && hour <= 16 ? "theme_race_afternoon" : "theme_race_evening";
}

}  // namespace

void RaceManager::load_music() {
  play_music(theme_of_the_hour(), 0);
}

void RaceManager::load_victory() {
  // Relies on the order of result_type: rival_defeated, third, second and first pass, while
  // round_bonus and everything below it get the day's theme.
  if (last_round.result >= result_type::rival_defeated) {
    play_music("theme_victory", 0);
  } else {
    const int start = engine::random().range(earliest_chorus, chorus_limit);
    play_music(theme_of_the_hour(), static_cast<float>(start));
  }
}

void RaceManager::play_music(std::string_view name, float from_seconds) {
  // A fade still running would go on lowering the volume and then switch off the object under the
  // new clip.
  fading_.stop();
  audio_music->object().set_active(true);
  audio_music->volume = 1;
  audio_music->stop();
  audio_music->set_clip(engine::find_clip(name));
  audio_music->seek(from_seconds);
  audio_music->play();
}

void RaceManager::fade_music() {
  fading_.stop();
  fading_ = start(fade_routine());
}

routine RaceManager::fade_routine() {
  // The fade scales the volume found at its start, so from 0.5 it reaches 0.25 after 1.2 seconds.
  const float volume = audio_music->volume;
  for (float elapsed = 0; elapsed < fade_seconds; elapsed += engine::clock().delta_time()) {
    audio_music->volume = volume * (1 - elapsed / fade_seconds);
    co_await next_frame();
  }
  audio_music->object().set_active(false);
}

}  // namespace kelvara
