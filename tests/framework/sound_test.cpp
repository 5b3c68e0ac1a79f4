#include <array>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_scene.h"
#include "engine/audio/audio_source.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "saves/zu_settings.h"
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

/// Cues of each kind that the interface plays, and cues heard in the world beside them.
struct cue_case {
  const char* clip;
  const char* group;
};
constexpr std::array interface_and_world_cues{
    cue_case{"fx_button", "interface"},              // a button's tap
    cue_case{"fx_toggle", "interface"},              // a switch, the top bar's back button
    cue_case{"fx_whoosh_large", "interface"},        // a menu sliding in
    cue_case{"fx_chirp_start_reward", "interface"},  // a toast
    cue_case{"fx_chirp_text", "interface"},          // a message typing itself out
    cue_case{"fx_cash_register", "interface"},       // a purchase
    cue_case{"fx_level_up", "interface"},            // a pop-up
    cue_case{"fx_error", "interface"},
    cue_case{"fx_beep", "interface"},     // a figure counting up
    cue_case{"fx_pop", "sound"},          // the engine backfiring
    cue_case{"fx_power_drill", "sound"},  // the workshop's tools
    cue_case{"fx_green", "sound"},        // the starting lights
};

TEST_F(sound, a_tap_is_heard_under_the_music_and_an_effect_after_it_is_not) {
  const engine::audio_mixer& mixer = engine::the<engine::audio_scene>().mixer;
  player.tap("garage_poster");
  const engine::audio_source* tap = playing("fx_button");
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(tap->group, "interface");
  player.wait(1);
  ASSERT_NE(playing(zu::core->audio->music_buffer->clip()->name()), nullptr)
      << "the garage's music";
  const float music_db = decibels(mixer.mix("music").gain);

  // The pool's sources are shared: each cue takes the group of its kind, whatever the source
  // played before it, and however the game asks for it.
  for (const bool at_random_pitch : {false, true}) {
    for (const cue_case& cue : interface_and_world_cues) {
      SCOPED_TRACE(cue.clip);
      for (int shot = 0; shot < zu::core->audio->buffer_size; ++shot) {
        if (at_random_pitch) {
          zu::core->audio->Random(cue.clip);
        } else {
          zu::core->audio->Play(cue.clip);
        }
      }
      int heard = 0;
      for (const engine::audio_source* source : engine::the<engine::audio_scene>().playing()) {
        if (source->clip() != nullptr && source->clip()->name() == cue.clip) {
          EXPECT_EQ(source->group, cue.group);
          ++heard;
        }
      }
      EXPECT_GT(heard, 0);
      if (std::string_view{cue.group} == "interface") {
        EXPECT_LE(decibels(mixer.mix(cue.group).gain), music_db - 6);
      }
      player.wait(3);
    }
  }
}

TEST_F(sound, the_sound_setting_silences_the_interface_and_leaves_the_music) {
  const engine::audio_mixer& mixer = engine::the<engine::audio_scene>().mixer;
  const float interface_db = decibels(mixer.mix("interface").gain);
  zu::core->settings->toggle_sound();
  player.wait(1);
  EXPECT_LE(mixer.mix("interface").gain, 0.0001f) << "interface cues follow the sound setting";
  EXPECT_GT(mixer.mix("music").gain, 0.1f);
  zu::core->settings->toggle_sound();
  player.wait(1);
  EXPECT_NEAR(decibels(mixer.mix("interface").gain), interface_db, 0.5f);
}

}  // namespace
}  // namespace kelvara
