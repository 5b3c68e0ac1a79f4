/*
 * Plays clips by name through engine sources. One-shot effects go through play_in, which borrows
 * the first idle source from a fixed set made by load_metadata, while music and ambience each keep
 * a channel that changes only when the clip does. Volume and snapshots act on the shared mixer
 * instead of on single sources.
 */
#include "framework/sound/zu_audio.h"

#include <algorithm>
#include <array>

#include "engine/audio/audio_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace kelvara {
namespace {

constexpr float quickest_glide = 0.1f;
// Random pitches run from 0.8 to 1.2.
constexpr float pitch_spread = 0.2f;

/// Cues that belong to the menus and panels rather than to anything in the world.
constexpr std::array interface_cues{
    "fx_button",       "fx_toggle", "fx_key_up",      "fx_key_down",      "fx_beep",
    "fx_whoosh_large", "fx_card",   "fx_card_update", "fx_cash_register", "fx_confirm",
    "fx_error",        "fx_yes",    "fx_notify",      "fx_level_up",      "fx_pluck",
    "fx_won",          "fx_lost",   "fx_chest_enter", "fx_chest_open",    "fx_fill_cash",
    "fx_fill_exp"};
/// Every toast and typed-out message chirps with a cue of this family.
constexpr std::string_view message_chirps = "fx_chirp_";

// Logs an unknown name and returns null, which callers have to handle.
const engine::audio_clip* clip_named(std::string_view name) {
  const engine::audio_clip* clip = engine::find_clip(name);
  if (clip == nullptr) {
    log::error("AudioManager Error: audioclip {}DNE.", name);
  }
  return clip;
}

void switch_channel(engine::audio_source& channel, std::string_view name) {
  // An empty name skips the lookup, so asking for silence logs no error. An unknown name also ends
  // in a null clip and so replaces the current piece.
  const engine::audio_clip* clip = name.empty() ? nullptr : clip_named(name);
  if (clip != channel.clip()) {
    channel.set_clip(clip);
    channel.play();
  }
}

engine::audio_mixer& mixer() {
  return engine::the<engine::audio_scene>().mixer;
}

}  // namespace

void zu_audio::load_metadata() {
  for (int i = 0; i < buffer_size; ++i) {
    auto& source = object().add_child("one_shot").add<engine::audio_source>();
    source.group = "sound";
    sound_buffers.push_back(&source);
  }
  engine::world::current().settle();
}

void zu_audio::Play(std::string_view name, float pitch, float volume) {
  play_in(group_of(name), name, pitch, volume);
}

void zu_audio::Tap(std::string_view name) {
  play_in("interface", name, 1, 1);
}

void zu_audio::play_in(std::string_view group, std::string_view name, float pitch, float volume) {
  const engine::audio_clip* clip = clip_named(name);
  // The sound is dropped if either the source or the clip is missing; nothing is queued.
  if (engine::audio_source* source = idle_source(); source != nullptr && clip != nullptr) {
    // Sources are shared, so group, pitch and volume are set anew for each sound, or it would
    // inherit those of the last one.
    source->group = group;
    source->pitch = pitch;
    source->volume = volume;
    source->play(clip);
  }
}

void zu_audio::Random(std::string_view name) {
  // Only looked at for its volume. Play searches again and finds the same source, as nothing has
  // started in between.
  const engine::audio_source* source = idle_source();
  const float pitch = engine::random().range(1 - pitch_spread, 1 + pitch_spread);
  Play(name, pitch, source != nullptr ? source->volume : 1);
}

void zu_audio::Music(std::string_view name) {
  switch_channel(*music_buffer, name);
}

void zu_audio::Ambient(std::string_view name) {
  switch_channel(*ambient_buffer, name);
}

void zu_audio::snapshot(std::string_view name, float time) {
  mixer().transition_to(name, time == 0 ? quickest_glide : time);
}

void zu_audio::set_volume(std::string_view id, float value) {
  // Linear in decibels: 1 gives 0 dB, which is full level, 0.75 gives a quarter of silence_db, and
  // 0 gives all of it.
  mixer().set_parameter(id, (1 - value) * engine::audio_mixer::silence_db);
}

bool zu_audio::has_sound(std::string_view name) const {
  return engine::find_clip(name) != nullptr;
}

std::string_view zu_audio::group_of(std::string_view name) {
  // The prefix covers names built at run time, such as "fx_chirp_start_reward", which no fixed
  // list entry would match.
  const bool interface = name.starts_with(message_chirps) ||
                         std::ranges::find(interface_cues, name) != interface_cues.end();
  return interface ? "interface" : "sound";
}

engine::audio_source* zu_audio::idle_source() const {
  // Takes the first idle source in order of creation.
  const auto idle = std::ranges::find(sound_buffers, false, &engine::audio_source::playing);
  return idle != sound_buffers.end() ? *idle : nullptr;
}

}  // namespace kelvara
