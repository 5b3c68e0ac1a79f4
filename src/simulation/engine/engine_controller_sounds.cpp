#include "boat_model/boat_profile.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/firing_synth.h"
#include "engine/core/clock.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {
namespace {

// Left and right banks in firing order: a V6 alternates; a cross-plane V8 fires a bank twice in a
// row, twice a turn, which is its burble.
constexpr std::array<std::uint8_t, 8> v6_banks{0, 1, 0, 1, 0, 1, 0, 0};
constexpr std::array<std::uint8_t, 8> cross_plane_banks{0, 1, 1, 0, 1, 0, 0, 1};

/// A big block's bigger bores ring lower pipes, and its lumpier cam fires less evenly.
constexpr float big_block_pipes = 0.8f;
constexpr float small_block_unevenness = 0.1f;
constexpr float big_block_unevenness = 0.18f;

/// Out of gear the engine only spins itself up, which sounds lighter than pulling a boat.
constexpr float free_revving_load = 0.55f;

const std::vector<engine_voice>& engine_voices() {
  static const std::vector<engine_voice> voices{
      {"oem", {6, v6_banks, small_block_unevenness, 1}, 0.8f},
      {"viper", {8, cross_plane_banks, small_block_unevenness, 1}, 0.8f},
      {"excelsior", {6, v6_banks, big_block_unevenness, big_block_pipes}, 1},
      {"angel", {8, cross_plane_banks, big_block_unevenness, big_block_pipes}, 1},
  };
  return voices;
}

}  // namespace

const engine_voice& engine_voice_of(std::string_view configuration) {
  for (const engine_voice& voice : engine_voices()) {
    if (voice.configuration == configuration) {
      return voice;
    }
  }
  // A boat that has lost its configuration part still runs: on the commonest engine.
  return engine_voices()[1];
}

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
  const engine_voice& voice = engine_voice_of(configuration != nullptr ? configuration->id : "");
  base_sound_modifier = voice.loudness;
  // A new synth for the same engine would restart its sound with a click.
  const auto* now = dynamic_cast<const engine::firing_synth*>(audio_engine->stream());
  if (now == nullptr || now->layout().cylinders != voice.layout.cylinders ||
      now->layout().pipe_scale != voice.layout.pipe_scale) {
    audio_engine->set_stream(std::make_unique<engine::firing_synth>(voice.layout));
    audio_engine->play();
  }
  shift_cut_left_ = 0;
}

float engine_controller::sound_load() const {
  if (shift_cut_left_ > 0) {
    return 0;
  }
  if (nos_activated) {
    return 1;
  }
  const bool pulling = dyno_mode || current_gear_ratio != 0;
  return std::abs(throttle) * (pulling ? 1 : free_revving_load);
}

void engine_controller::update_sound() {
  const float revs = rpm_max > 0 ? engine::clamp01((rpm - idle_rpm) / rpm_max) : 0;
  const auto follow = [&](engine::audio_source* source, const sound_profile& sound) {
    source->pitch = sound.base_pitch + revs * sound.range_pitch;
    source->volume = base_sound_modifier * (sound.base_volume + revs * sound.range_volume);
  };
  shift_cut_left_ = std::max(shift_cut_left_ - engine::fixed_delta_time, 0.0f);
  if (auto* synth = dynamic_cast<engine::firing_synth*>(audio_engine->stream())) {
    synth->rpm = rpm;
    synth->load = sound_load();
  }
  follow(audio_engine, sound_engine);
  follow(audio_gearbox, sound_gearbox);
  follow(audio_turbo, sound_turbo);
  follow(audio_nos, sound_nos);
  follow(audio_supercharger, sound_supercharger);
  // The bottle is heard only while it is open.
  if (!nos_activated) {
    audio_nos->volume = 0;
  }
}

}  // namespace kelvara
