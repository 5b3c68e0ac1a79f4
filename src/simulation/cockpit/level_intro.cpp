/*
 * Runs the opening card and the camera's fly-over. Loading shows both and then raises
 * EVENT_opened; the card can slide away alone, or a skip ends everything and moves the game on to
 * the race start.
 */
#include "simulation/cockpit/level_intro.h"

#include "engine/ui/element.h"
#include "framework/game_manager.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"

namespace kelvara {
namespace {

constexpr float whoosh_pitch = 0.5f;

void show_fly_over(bool on) {
  // A scene may have no intro rig, in which case there is nothing to switch.
  if (scene_object* rig = GameManager::instance->rig_camera_intro) {
    rig->set_active(on);
  }
}

}  // namespace

void level_intro::load_metadata() {
  object().set_active(true);
  buffer->set_active(true);
  card->show();
  show_fly_over(true);
  EVENT_opened.raise();
  zu::core->audio->snapshot("normal", 0);
}

void level_intro::close() {
  card->hide();
  zu::core->audio->Play("fx_whoosh_large", whoosh_pitch);
}

void level_intro::skip_cutscene() {
  buffer->set_active(false);
  close();
  show_fly_over(false);
  GameManager::instance->switch_state(game_state::race_start);
}

// Ends the intro silently, with no whoosh and no change of game state.
void level_intro::force_off() {
  object().set_active(false);
  show_fly_over(false);
}

}  // namespace kelvara
