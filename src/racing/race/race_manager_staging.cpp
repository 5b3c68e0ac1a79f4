// From the slipway to the green light.

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/ui/widgets/label.h"
#include "framework/camera/zu_camera.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "racing/race/race_manager.h"
#include "racing/strip/race_track.h"
#include "racing/timing/timekeep_drag.h"
#include "simulation/boat/boat.h"
#include "simulation/cockpit/controls_boat.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {
namespace {

constexpr color prep_clock_color{1, 0.92156863f, 0.015686275f, 1};
constexpr color countdown_color{1, 0, 0, 1};

constexpr float settling_seconds = 2;
constexpr float rope_seconds = 3;
constexpr float ready_seconds = 3;
constexpr float hint_seconds = 3;

ui::label& hud_clock() {
  return *ui_hud::instance->controls_boat->timer;
}

}  // namespace

void RaceManager::start_prep_timer() {
  prep_timer_.stop();
  prep_timer_ = start(prep_routine());
}

routine RaceManager::prep_routine() {
  hud_clock().set_color(prep_clock_color);
  for (float remaining = prep_timeout_time; remaining > 0; remaining -= zu::deltaTime) {
    hud_clock().set_text(fmt::format("{:.0f}", std::ceil(remaining)));
    co_await next_frame();
  }
  hud_clock().set_text("0");
  disqualify(result_type::disqualified_time_prep, "Exceeded maximum prep time");
}

void RaceManager::calculate_countdowns() {
  boat_player->timekeep_drag->calculate_countdown_time();
  if (has_rival()) {
    boat_rival->timekeep_drag->calculate_countdown_time();
  }
}

void RaceManager::check_prep_ready() {
  const bool rival_ready = !has_rival() || boat_rival->timekeep_drag->ready_phase;
  if (!networked && boat_player->timekeep_drag->ready_phase && rival_ready) {
    start_countdown();
  }
}

void RaceManager::start_countdown() {
  staging_.stop();
  if (!race_ended) {
    staging_ = start(staging_routine());
  }
}

routine RaceManager::staging_routine() {
  co_await real_seconds(settling_seconds);
  race_track->rope_stand->play("raise");
  co_await real_seconds(rope_seconds);

  // A newcomer is still holding the throttle as told, and would jump the start behind the hint:
  // the tutorial holds the boat at the rope until the count begins. The pedal is left as it is,
  // since a pedal lifted under a key or finger that stays down would not answer until pressed
  // anew, and the boat would sit through the green while the reaction time ran on.
  if (!tutorial_level) {
    boat_player->engine_controller->enable_input();
  }
  boat_rival->engine_controller->enable_input();
  zu::core->camera->set_blend(blend_type::fast);
  race_track->hide_prep_cameras();
  if (tutorial_level) {
    zu::core->menu->info_stripe->send_message(
        "screen_beam",
        "Pay attention! Time your launch to cross the laser (RED BARRIER) when the timer hits 0.");
    // The count runs only once the newcomer has read the hint, or the tree would go green behind
    // it and the first race would be lost before it was seen.
    co_await until([] { return zu::core->menu->info_stripe->queue.empty(); });
    co_await real_seconds(hint_seconds);
  }
  co_await real_seconds(ready_seconds);

  race_track->stop_blink();
  hud_clock().set_color(countdown_color);
  if (tutorial_level) {
    boat_player->engine_controller->enable_input();
  }
  if (networked) {
    tell_match(match_flag::countdown_ready);
  } else {
    run_countdown();
  }
}

void RaceManager::run_countdown() {
  if (race_ended) {
    return;
  }
  boat_player->timekeep_drag->start_countdown();
  if (has_rival() && !networked) {
    boat_rival->timekeep_drag->start_countdown();
  }
}

void RaceManager::tell_match(match_flag flag) {
  if (networked) {
    match->raise(flag);
  }
}

}  // namespace kelvara
