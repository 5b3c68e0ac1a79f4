/*
 * Creates what all the other builders stand on: the managers, the sound mixer, the object pools,
 * the 3D world and the layers of the interface. The managers share one object, and the root keeps
 * pointers to most of them. Two events are wired here, so that starting the game loads its
 * metadata and leaving the menu returns to the game through the hud. The result is a stage of
 * references, so these objects must outlive it.
 */
#include "scenes/root/root.h"

#include "engine/audio/audio_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/core/save_folder.h"
#include "engine/core/world.h"
#include "engine/render/effects/particle_system.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/pools/zu_object.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "online/zu_mobile.h"
#include "racing/rewards/exp_meter.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"
#include "saves/zu_settings.h"
#include "scenes/theme/theme.h"
#include "services/device/device_identity.h"

namespace kelvara {
namespace {

// Each name serves twice, as the name of the object and as the effect it loads.
constexpr std::array shared_particles{"particle_spark", "particle_toggle", "particle_install",
                                      "particle_explosion", "particle_explosion_large"};

/// The lake, the crowd and the workshop are a bed under the engines and the music, not a layer
/// as loud as they are.
constexpr float ambience_volume = 0.35f;
/// Taps and clicks sit this far under the effects, which puts their peaks under the music's.
constexpr float interface_level_db = -32;

void set_up_mixer() {
  engine::audio_mixer& mixer = engine::the<engine::audio_scene>().mixer;
  // Parents are added before the groups that name them. The interface hangs under the sound, so
  // the two levels add up: with the sound at -4 dB, taps at -32 come out at -36.
  mixer.add_group({.name = "master", .low_pass_parameter = "low_pass_global"});
  mixer.add_group({"sound", "master", "sound_controller", {}});
  mixer.add_group({"interface", "sound", "interface_level", {}});
  mixer.set_parameter("interface_level", interface_level_db);
  mixer.add_group({"music", "master", "music_controller", "low_pass"});
  // The menus' music sits under an idling engine at the rope, and a race comes out near -16 LUFS:
  // the engine's spread from idle to flat out fixes how far under the race the rope is, so it is
  // the music that makes room.
  mixer.add_snapshot("normal", {{"music", -19}});
  // This takes the music 5 dB under its normal level. The boost below lifts it 5 dB over normal
  // and sets the sound to -4.
  mixer.add_snapshot("duck_music", {{"music", -24}});
  mixer.add_snapshot("boost_music", {{"music", -14}, {"sound", -4}});
}

zu_audio& build_audio(scene_object& parent) {
  // The sources made below name their mixer groups, so the groups come first.
  set_up_mixer();
  auto& audio = parent.add_child("audio").add<zu_audio>();
  const auto channel = [&audio](const char* name, const char* group) {
    auto& source = audio.object().add_child(name).add<engine::audio_source>();
    source.group = group;
    source.loop = true;
    return &source;
  };
  audio.music_buffer = channel("music", "music");
  audio.ambient_buffer = channel("ambience", "sound");
  // Set on the source and not on its group, as the effects share that group and would be turned
  // down too.
  audio.ambient_buffer->volume = ambience_volume;
  // The handler keeps a reference to the audio manager, which must last as long as anything can be
  // tapped.
  theme::set_tap_sound([&audio] { audio.Tap("fx_button"); });
  return audio;
}

zu_object& build_objects(scene_object& parent) {
  auto& objects = parent.add_child("objects").add<zu_object>();
  objects.objects = &objects.object().add_child("templates");
  objects.pooled_objects = &objects.object().add_child("pooled");
  objects.particles = &objects.object().add_child("particles");
  for (const char* name : shared_particles) {
    objects.particles->add_child(name).add<engine::particle_system>(name);
  }
  return objects;
}

}  // namespace

stage build_root(scene_object& scene) {
  scene_object& managers = scene.add_child("managers");
  auto& root = managers.add<zu>();
  root.save = &managers.add<zu_save>();
  managers.add<DataManager>();
  root.settings = &managers.add<zu_settings>();
  root.menu = &managers.add<zu_menu>();
  // The reward builders use this meter without a check, so it must be in place before they run.
  root.menu->exp_meter = &managers.add<exp_meter>();
  root.mobile = &managers.add<zu_mobile>();
  root.mobile->playfab = &managers.add<zu_playfab>();
  root.mobile->photon = &managers.add<zu_photon>();
  root.mobile->facebook = &managers.add<zu_facebook>();
  const auto identity =
      services::device_identity::load_or_create(engine::the<engine::save_folder>().path());
  root.mobile->playfab->device = {identity.model(), identity.device_id(), identity.secret()};
  // Holds a value only when an unreadable key was set aside. The player is told because the new
  // key does not lead back to the old online account. The message goes through the save manager,
  // which is why that is made earlier.
  if (const auto& kept = identity.set_aside_as()) {
    root.save->tell(fmt::format(
        "This game's online key could not be read, so it is kept as {} and a new one was made. "
        "To get your online account back, sign in under SETTINGS with the account you use for "
        "cloud saves.",
        *kept));
  }
  root.audio = &build_audio(managers);
  root.objects = &build_objects(managers);

  auto& game = managers.add<GameManager>();
  auto& hud = managers.add<ui_hud>();
  root.EVENT_start_game.listen([&game] { game.load_metadata(); });
  root.menu->EVENT_return_to_game.listen([&hud] { hud.return_to_game(); });

  scene_object& world = scene.add_child("world");
  auto& canvas = engine::ui::add<engine::ui::canvas>(scene, "interface");
  const auto layer = [&canvas](const char* name) -> scene_object& {
    return theme::screen(canvas, name).object();
  };
  // The order of these calls is the order of the layers, from back to front, so moving one changes
  // what covers what. Layers that the stage does not carry are found by name, so their names must
  // stay as they are.
  layer("touch_areas");
  scene_object& panels = layer("panels");
  scene_object& pages = layer("pages");
  layer("top_bar_layer");
  scene_object& dialogs = layer("dialogs");
  layer("messages");
  // Must follow the order of the stage's fields. The last four are all scene objects, so swapping
  // two of them would still compile and would build things in the wrong place.
  return {root, game, hud, *root.menu, world, panels, pages, dialogs};
}

}  // namespace kelvara
