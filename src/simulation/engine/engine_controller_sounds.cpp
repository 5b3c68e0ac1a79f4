#include "boat_model/boat_profile.h"
#include "engine/audio/audio_source.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {
namespace {

/// The voice of an engine configuration: a V8 is deeper than a V6, a big block louder than a small.
struct engine_voice {
  std::string_view brand;
  float base_pitch;
  float loudness;
};

constexpr engine_voice engine_voices[] = {
    {"oem", 0.35f, 0.8f},
    {"viper", 0.25f, 0.8f},
    {"excelsior", 0.35f, 1},
    {"angel", 0.25f, 1},
};

}  // namespace

void engine_controller::load_sounds(const boat_profile& profile) {
  const bool supercharged = profile.equipped("engine_part_intake_supercharger") ||
                            profile.equipped("engine_part_intake_turbo_supercharger");
  const bool turbocharged = profile.equipped("engine_part_intake_turbo_single") ||
                            profile.equipped("engine_part_intake_turbo_twin");
  const part* nitrous = profile.get_part("engine_nos");

  audio_engine->object().set_active(true);
  audio_gearbox->object().set_active(true);
  audio_turbo->object().set_active(supercharged || turbocharged);
  audio_supercharger->object().set_active(supercharged);
  audio_nos->object().set_active(nitrous != nullptr && nitrous->id != "oem");

  const part* configuration = profile.engine_profile().get_part("engine_configuration");
  for (const engine_voice& voice : engine_voices) {
    if (configuration != nullptr && configuration->id == voice.brand) {
      sound_engine.base_pitch = voice.base_pitch;
      base_sound_modifier = voice.loudness;
    }
  }
}

void engine_controller::update_sound() {
  const float revs = rpm_max > 0 ? engine::clamp01((rpm - idle_rpm) / rpm_max) : 0;
  const auto follow = [&](engine::audio_source* source, const sound_profile& sound) {
    source->pitch = sound.base_pitch + revs * sound.range_pitch;
    source->volume = base_sound_modifier * (sound.base_volume + revs * sound.range_volume);
  };
  follow(audio_engine, sound_engine);
  follow(audio_gearbox, sound_gearbox);
  follow(audio_turbo, sound_turbo);
  follow(audio_nos, sound_nos);
  follow(audio_supercharger, sound_supercharger);
}

}  // namespace kelvara
