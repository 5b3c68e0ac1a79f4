// Every way that a round can end.

#include <algorithm>
#include <optional>

#include "boat_model/boat_profile.h"
#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/messages/overlay.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "racing/race/race_manager.h"
#include "racing/rewards/achievements.h"
#include "racing/strip/race_track.h"
#include "racing/strip/wipeout_cam_rig.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"
#include "simulation/boat/avatar.h"
#include "simulation/boat/boat.h"
#include "simulation/cockpit/level_intro.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {
namespace {

constexpr float seconds_to_results = 2.4f;
/// Cash, charged to a player who walks out of a two-player race.
constexpr int walk_out_fine = 100;
constexpr float whoosh_pitch = 0.5f;
/// The share of its speed that a boat sheds each second past the finish. The fastest would
/// otherwise coast out of the lake.
constexpr float shutdown_drag = 0.3f;

struct retry_hint {
  const char* sprite;
  const char* text;
};

/// The tutorial's lessons: the endings that it offers to race again, with what went wrong.
std::optional<retry_hint> hint_for(result_type result) {
  switch (result) {
    case result_type::disqualified_red_light:
      return retry_hint{"screen_beam",
                        "Looks like you crossed the laser too early! Let's try it again.."};
    case result_type::disqualified_time_race:
      return retry_hint{"icon_x",
                        "You took too long finishing the race! Keep the pedal to the metal! "
                        "Let's try it again.."};
    case result_type::disqualified_time_prep:
      return retry_hint{"icon_x", "You took too long pulling up to the rope! Let's try it again.."};
    case result_type::disqualified_out_of_bounds:
      return retry_hint{"screen_beam",
                        "Out of bounds! Keep your boat straight when racing using the steering "
                        "wheel. Let's try it again.."};
    case result_type::disqualified_wipeout:
      return retry_hint{"screen_beam",
                        "You flooded the boat, drive carefully! Let's try it again.."};
    default:
      return std::nullopt;
  }
}

}  // namespace

void RaceManager::on_fixed_update() {
  if (race_started && boat_player->timekeep_drag->race_finished) {
    const float kept = 1 - shutdown_drag * engine::fixed_delta_time;
    boat_player->rb->velocity *= vec3{kept, 1, kept};
  }
}

bool RaceManager::player_is_racing() const {
  return race_started && !race_ended && !boat_player->timekeep_drag->race_finished;
}

void RaceManager::check_race_end() {
  // The other player's run counts as they recorded it, not as this game saw their boat.
  const timekeep_drag& rival = *boat_rival->timekeep_drag;
  const bool rival_done =
      !has_rival() || (networked ? rival.published_run_taken : rival.race_finished);
  if (race_ended || !boat_player->timekeep_drag->race_finished || !rival_done) {
    return;
  }
  end_race();
  if (tutorial_level) {
    tutorial_level = false;
    zu::core->save->tutorial_played = true;
    zu::core->save->save_core_data();
  } else if (has_rival()) {
    count_speed_achievements();
  }
}

void RaceManager::count_speed_achievements() const {
  for (const int mph : {200, 300}) {
    if (boat_player->timekeep_drag->max_speed > static_cast<float>(mph)) {
      zu::core->menu->achievements->add_value(fmt::format("speed_{}", mph), 1);
    }
  }
}

void RaceManager::disqualify(result_type result, std::string_view reason) {
  if (race_ended) {
    return;
  }
  zu::core->menu->overlay->message(fmt::format("[DISQUALIFIED]: {}", reason),
                                   overlay_message_type::error);
  boat_player->timekeep_drag->result_type = result;
  boat_player->timekeep_drag->time_block.force_disqualify();
  network_race_ended = networked;
  tell_match(match_flag::disqualified);
  end_race();
  tutorial_restart_check();
}

void RaceManager::out_of_bounds(const boat& strayed) {
  if (&strayed == boat_player && player_is_racing()) {
    race_track->wipeout_cam_rig->load();
    disqualify(result_type::disqualified_out_of_bounds, "Out of Bounds");
  }
}

void RaceManager::wipeout() {
  if (player_is_racing()) {
    boat_player->engine_controller->wipeout();
    avatar_player->object().set_active(false);
    race_track->wipeout_cam_rig->load();
    boat_player->rb->drag = 0;
    boat_player->rb->angular_drag = 0;
    disqualify(result_type::disqualified_wipeout, "WIPEOUT");
  }
}

void RaceManager::explode(boat& failed) {
  if (&failed == boat_player && player_is_racing()) {
    failed.timekeep_drag->explode_engine = false;
    failed.explode();
    race_track->wipeout_cam_rig->load();
    disqualify(result_type::disqualified_engine_failure, "ENGINE FAILURE");
  }
}

void RaceManager::quit_race() {
  disqualify(result_type::disqualified_forfeit, "Voluntary forfeit");
}

void RaceManager::walk_out() {
  if (!networked || match == nullptr) {
    return;
  }
  // After the end of the round there is nothing left to walk out of: the result stands.
  if (!race_ended && !network_race_ended) {
    // Never into debt: a player short of the fine pays what they have.
    zu_save& save = *zu::core->save;
    save.process_payout(std::clamp(save.cash, 0, walk_out_fine), payout_type::cash);
    tell_match(match_flag::disqualified);
  }
  // Set first: the room's answer to the disconnect must not send the player to the map again.
  network_race_ended = true;
  match->disconnect();
}

void RaceManager::force_win() {
  if (!race_ended) {
    network_race_ended = true;
    boat_player->timekeep_drag->time_block.force_win();
    end_race();
  }
}

void RaceManager::rival_out_of_time() {
  // A rival player's run is settled by the match.
  if (race_ended || networked || !has_rival()) {
    return;
  }
  boat_rival->timekeep_drag->time_block.force_disqualify();
  end_race();
  count_speed_achievements();
}

void RaceManager::end_race() {
  race_ended = true;
  force_stop_race();
  // Or a fly-over that is still running would go on to start the race.
  ui_hud::instance->level_intro->force_off();
  ending_ = start(end_routine());
}

void RaceManager::force_stop_race() {
  prep_timer_.stop();
  staging_.stop();
  ending_.stop();
  boat_player->timekeep_drag->force_stop();
  boat_rival->timekeep_drag->force_stop();
}

routine RaceManager::end_routine() {
  const timekeep_drag& player = *boat_player->timekeep_drag;
  const timekeep_drag& rival = *boat_rival->timekeep_drag;
  race_track->hide_warnings();
  DataManager::instance->save_boat(*GameManager::instance->current_boat->profile);
  if (networked && !player.time_block.disqualified) {
    match->post_fastest_time(player.time_block.time_1320);
  }

  co_await real_seconds(seconds_to_results);
  network_race_ended = true;
  if (networked) {
    match->disconnect();
  }
  event_next(player.time_block, rival.time_block, player.result_type, rival.ai_run.finish_time);
}

void RaceManager::check_rival_finish() {
  if (!race_ended) {
    race_track->finish_cam_rig->anim->play("rival");
  }
}

void RaceManager::tutorial_restart_check() {
  if (!tutorial_level) {
    return;
  }
  // Any other ending (an engine failure, a forfeit) is no lesson: its round goes on to the
  // results like any other. Stopping the race here without a retry would strand the player.
  const std::optional<retry_hint> hint = hint_for(boat_player->timekeep_drag->result_type);
  if (!hint) {
    return;
  }
  race_ended = true;
  boat_player->engine_controller->disable_input();
  force_stop_race();
  zu::core->menu->info_stripe->send_message(
      hint->sprite, hint->text, [this] { reset_tutorial(); }, true);
}

void RaceManager::reset_tutorial() {
  GameManager::instance->clamp_to(game_state::race);
  zu::core->audio->Play("fx_whoosh_large", whoosh_pitch);
}

}  // namespace kelvara
