#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_scene.h"
#include "engine/audio/audio_source.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

using sound = testing::running_game;

const engine::audio_source* playing(std::string_view clip) {
  for (const engine::audio_source* source : engine::the<engine::audio_scene>().playing()) {
    if (source->clip() != nullptr && source->clip()->name() == clip) {
      return source;
    }
  }
  return nullptr;
}

float decibels(float gain) {
  return 20 * std::log10(gain);
}

TEST_F(sound, a_tap_is_heard_under_the_music_and_an_effect_after_it_is_not) {
  const engine::audio_mixer& mixer = engine::the<engine::audio_scene>().mixer;
  player.tap("garage_poster");
  const engine::audio_source* tap = playing("fx_button");
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(tap->group, "interface");
  player.wait(1);
  ASSERT_NE(playing(zu::core->audio->music_buffer->clip()->name()), nullptr)
      << "the garage's music";
  EXPECT_LE(decibels(mixer.mix("interface").gain), decibels(mixer.mix("music").gain) - 6);

  // The pool's sources are shared: one that played a tap goes back to the effects' group.
  for (int shot = 0; shot < zu::core->audio->buffer_size; ++shot) {
    zu::core->audio->Play("fx_pop");
  }
  for (const engine::audio_source* source : engine::the<engine::audio_scene>().playing()) {
    if (source->clip()->name() == "fx_pop") {
      EXPECT_EQ(source->group, "sound");
    }
  }
}

}  // namespace
}  // namespace kelvara
