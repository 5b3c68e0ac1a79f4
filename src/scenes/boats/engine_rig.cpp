#include "scenes/boats/engine_rig.h"

#include "engine/audio/audio_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/firing_synth.h"
#include "engine/core/world.h"
#include "engine/render/effects/particle_system.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {
namespace {

/// The chase cameras stay within this, so only a rival's engine fades with distance.
constexpr float full_volume_distance = 14;

// Base pitch, base volume, and what the revs add to each. An idling engine is a burble and a
// boat flat out a roar: the engine's volume rises by 12 to 14 dB from idle to the limiter, while
// its firings keep one level and grow brighter with the load. Its pitch is its firings' own.
constexpr sound_profile engine_sound{1, 0.172f, 0, 0.77f};
constexpr sound_profile gearbox_sound{0.4f, 0.03f, 1.4f, 0.17f};
constexpr sound_profile turbo_sound{0.5f, 0, 1.2f, 0.25f};
constexpr sound_profile supercharger_sound{0.35f, 0.05f, 1.5f, 0.3f};
constexpr sound_profile nitrous_sound{0.8f, 0, 0.5f, 0.15f};

/// Brighter than white in red: pipes at full throttle glow.
constexpr color hot_metal{1.8f, 0.62f, 0.15f, 1};

engine::audio_source* add_sound(scene_object& parent, const std::string& clip) {
  auto& source = parent.add_child(clip).add<engine::audio_source>();
  source.set_clip(engine::find_clip(clip));
  source.group = "sound";
  source.positioned = true;
  source.full_volume_distance = full_volume_distance;
  return &source;
}

engine::audio_source* add_loop(scene_object& parent, const std::string& clip) {
  engine::audio_source* source = add_sound(parent, clip);
  source->loop = true;
  source->play_on_enable = true;
  source->volume = 0;
  return source;
}

void add_sounds(engine_controller& controller, scene_object& rig) {
  scene_object& loops = rig.add_child("audio_controller");
  loops.set_active(false);
  controller.audio_controller = &loops;
  controller.audio_engine = add_loop(loops, "engine_firings");
  controller.audio_engine->set_stream(
      std::make_unique<engine::firing_synth>(engine_voice_of("").layout));
  controller.audio_gearbox = add_loop(loops, "engine_gearbox");
  controller.audio_turbo = add_loop(loops, "engine_turbo");
  controller.audio_supercharger = add_loop(loops, "engine_supercharger");
  controller.audio_nos = add_loop(loops, "engine_nos");
  controller.audio_engine_start = add_sound(rig, "engine_start");
  controller.audio_horn = add_sound(rig, "horn_oem");

  controller.sound_engine = engine_sound;
  controller.sound_gearbox = gearbox_sound;
  controller.sound_turbo = turbo_sound;
  controller.sound_supercharger = supercharger_sound;
  controller.sound_nos = nitrous_sound;
}

void add_effects(engine_controller& controller, scene_object& rig) {
  const auto add_effect = [&rig](const std::string& preset, bool shown) {
    scene_object& holder = rig.add_child(preset);
    holder.set_active(shown);
    return &holder.add<engine::particle_system>(preset);
  };
  controller.ps_shockwave = add_effect("shockwave", true);
  controller.ps_flash = add_effect("flash", true);
  controller.ps_fire = add_effect("fire", false);
  controller.ps_smoke = add_effect("smoke", false);
  controller.ps_smoke_explosion = add_effect("explosion_smoke", false);
  controller.ps_splash_explosion = add_effect("wipeout_splash", false);
  controller.glow_color = hot_metal;
}

engine_controller& add_rig(scene_object& owner) {
  auto& controller = owner.add<engine_controller>();
  scene_object& rig = owner.add_child("engine_rig");
  add_sounds(controller, rig);
  add_effects(controller, rig);
  return controller;
}

/// A marker at the height of the water, shared by all boats.
scene_object& water_plane() {
  struct marker : engine::system {
    scene_object& object = engine::world::current().root().add_child("water_level");
  };
  return engine::the<marker>().object;
}

}  // namespace

engine_controller& add_engine_controller(boat& driven) {
  scene_object& owner = driven.object();
  engine_controller& controller = add_rig(owner);
  controller.boat = &driven;
  controller.water_plane = &water_plane();
  // Deep enough to stay wet on the plane and over chop, but not when the boat is thrown.
  controller.submersion_point = &owner.add_child("submersion_point", {0, -0.3f, -2.2f});
  // Near the middle, so that wind and chop nudge the boat rather than spin it.
  controller.chop_point = &owner.add_child("chop_point", {0, 0, 0.5f});
  controller.impulse_pt = &owner.add_child("impulse_pt", {0, 0, 0.8f});
  driven.engine_controller = &controller;
  return controller;
}

engine_controller& add_dyno_controller(scene_object& stand) {
  engine_controller& controller = add_rig(stand);
  controller.dyno_mode = true;
  return controller;
}

}  // namespace kelvara
