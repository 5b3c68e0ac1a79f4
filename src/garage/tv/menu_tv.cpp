/*
 * Runs the garage TV as an endless chain of clips: each time one ends, the schedule names the next
 * and play starts it. The listeners set up in load_tv keep this going whether or not the player is
 * looking, while load_metadata and close only move the view in and out. The knobs change the
 * channel, by way of the static, and the volume.
 */
#include "garage/tv/menu_tv.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "engine/render/video/video_player.h"
#include "engine/ui/widgets/label.h"
#include "framework/pools/zu_object.h"
#include "framework/sound/zu_audio.h"
#include "framework/widgets/pointer.h"
#include "framework/zu.h"
#include "simulation/weather/zu_weather.h"

namespace kelvara {
namespace {

constexpr int volume_steps = 3;
// Black fog puts the room's lights out around the screen.
constexpr float darkness_density = 0.12f;
constexpr float sparkle_scale = 0.15f;

}  // namespace

void menu_tv::load_tv() {
  // Takes a single number from the shared source as a seed; every later draw for the TV comes from
  // random_.
  random_ = engine::random_source{engine::random().next()};
  player->on_started.listen(
      [this](auto&) { audio->play(engine::find_clip("tv_" + player->clip)); });
  player->on_ended.listen([this](auto&) {
    // The clip that has just ended tells where the chain stands: the static leads into a channel,
    // anything else to the next item.
    const bool after_static = player->clip == schedule.static_video.clip;
    play(after_static ? schedule.start_program(random_) : schedule.queue_content(random_));
  });
  schedule.channel_index = random_.range(0, static_cast<int>(schedule.programs.size()));
  knob_channel.anim->play(std::to_string(schedule.channel_index + 1));
  knob_volume.anim->play(std::to_string(volume_index + 1));
  player->clip = schedule.static_video.clip;
  description->set_text(engine::to_upper(schedule.static_video.title));
}

void menu_tv::load_metadata() {
  object().set_active(true);
  vcam->set_active(true);
  zu::core->weather->set_weather("garage");
  // Darkened after set_weather, so that the garage weather cannot undo it. close sets the weather
  // again to bring the usual look back.
  auto& fog = engine::the<engine::render_settings>().fog;
  fog.density = darkness_density;
  fog.color = engine::colors::black;
  zu::core->audio->snapshot("duck_music", 0);
  button_info->set_active(true);
  channel_viewer->set_active(false);
}

void menu_tv::close() {
  zu::core->weather->set_weather("garage");
  vcam->set_active(false);
}

void menu_tv::toggle_channel() {
  schedule.channel_index =
      (schedule.channel_index + 1) % static_cast<int>(schedule.programs.size());
  turn(knob_channel, schedule.channel_index, "fx_shift_up");
  // The new programme is not started here: the end of the static does that, through the listener
  // in load_tv.
  play(schedule.static_video);
}

void menu_tv::toggle_volume() {
  volume_index = (volume_index + 1) % volume_steps;
  // The three steps give a third, two thirds and full volume, so the knob never mutes the set;
  // from full it wraps round to a third.
  audio->volume = static_cast<float>(volume_index + 1) / volume_steps;
  turn(knob_volume, volume_index, "fx_shift_down");
}

void menu_tv::toggle_channel_viewer() {
  channel_viewer->set_active(true);
  button_info->set_active(false);
}

void menu_tv::on_late_update() {
  for (const knob& each : {knob_channel, knob_volume}) {
    each.button->set_screen_position(screen_point_of(each.anim->object().position()));
  }
}

void menu_tv::play(const tv_metadata& video) {
  description->set_text(engine::to_upper(video.title));
  player->clip = video.clip;
  player->play();
}

void menu_tv::turn(const knob& turned, int index, std::string_view sound) {
  constexpr float turn_seconds = 0.15f;
  turned.anim->play(std::to_string(index + 1), turn_seconds);
  zu::core->objects->scale_particle("particle_toggle", sparkle_scale);
  zu::core->objects->explode("particle_toggle", 1, turned.anim->object().position());
  zu::core->audio->Random(sound);
}

}  // namespace kelvara
