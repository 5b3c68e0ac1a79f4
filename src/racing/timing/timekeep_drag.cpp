/*
 * Times one boat's run, from staging to the finish. `load_metadata` prepares the run,
 * `register_ready` stages the boat, and `start_countdown` starts the clock, which
 * `cross_start_line` hands over to `race_routine`. `register_time` takes each beam's reading into
 * `time_block` and leads to `finish_race`. The countdown and the race share the handle `clock_`,
 * so one must be stopped before the other starts. The same code serves the player, a computer and
 * a networked opponent, with the differences chosen by `drag_player_type`.
 */
#include "racing/timing/timekeep_drag.h"

#include <cmath>

#include "boat_model/boat_profile.h"
#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/label.h"
#include "framework/camera/zu_camera.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/overlay.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "racing/race/match_link.h"
#include "racing/race/race_manager.h"
#include "racing/strip/race_track.h"
#include "racing/strip/wipeout_cam_rig.h"
#include "racing/timing/wind.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"
#include "simulation/cockpit/controls_boat.h"
#include "simulation/engine/engine_controller.h"
#include "simulation/weather/zu_weather.h"

namespace kelvara {
namespace {

constexpr float step = engine::fixed_delta_time;
constexpr float shortest_countdown = 10;
constexpr int lowest_failure_rpm = 3500;
constexpr int failure_rpm_limit = 6000;
constexpr float first_chop_spread = 0.25f;
constexpr float rival_signal_pitch = 0.8f;
constexpr float staged_distance = 0.0316f;
constexpr float staged_angular_drag = 4;

/// Where each beam's readings go, by `timestamp_type`.
struct beam_fields {
  float time_block::*time;
  float time_block::*speed;
};
// Indexed by the numeric value of `timestamp_type`, so the rows must stay in the order of its
// beams.
constexpr std::array<beam_fields, 6> fields_by_beam{{
    {&time_block::time_0, &time_block::speed_0},
    {&time_block::time_60, &time_block::speed_60},
    {&time_block::time_660, &time_block::speed_660},
    {&time_block::time_875, &time_block::speed_875},
    {&time_block::time_1000, &time_block::speed_1000},
    {&time_block::time_1320, &time_block::speed_1320},
}};

RaceManager& race() {
  return *RaceManager::instance;
}

controls_boat& cockpit() {
  return *ui_hud::instance->controls_boat;
}

// Height is dropped, so that staging never lifts or sinks the hull.
vec3 level_way(const scene_object& from, vec3 to) {
  return (to - from.position()) * vec3{1, 0, 1};
}

void play_signal(std::string_view sound, float pitch = 1) {
  if (zu::core->save->signal) {
    zu::core->audio->Play(sound, pitch, 1);
  }
}

void announce(std::string text, overlay_message_type type = overlay_message_type::error) {
  zu::core->menu->overlay->message(std::move(text), type);
}

}  // namespace

float timekeep_drag::countdown_for(race_mode mode, float own_dial_in, float other_dial_in) {
  // In a bracket race the quicker boat waits longer: a dial-in of 10 against 12 gives a countdown
  // of 12, while the slower boat keeps the shortest, 10.
  const float handicap = mode == race_mode::drag_bracket ? other_dial_in - own_dial_in : 0;
  return shortest_countdown + std::max(handicap, 0.0f);
}

bool timekeep_drag::is_player_kind() const {
  return drag_player_type == drag_player_type::player ||
         drag_player_type == drag_player_type::player_networked;
}

void timekeep_drag::load_metadata(kelvara::drag_player_type type) {
  // Comes first, because it wipes `time_block`, which the lines below fill in.
  Reset();
  drag_player_type = type;
  time_block.race_mode = race().race_mode;
  boat->networked = type == drag_player_type::opponent_networked;
  if (is_player_kind()) {
    load_player_run();
  } else if (type == drag_player_type::computer) {
    generate_ai_parameters();
  } else {
    time_block.dial_in_time = boat->profile->engine_profile().tuning_profile().dial_in_time;
  }
}

void timekeep_drag::load_player_run() {
  engine::random_source& random = engine::random();
  explode_engine = random.value() < boat->profile->calculated_engine_failure_chance;
  // Drawn even when no failure is due; `step_player_run` looks at it only if `explode_engine` is
  // set.
  explode_rpm = random.range(lowest_failure_rpm, failure_rpm_limit);

  const tod_weather_settings& weather = zu::core->weather->current_weather.weather_settings;
  chop_time_delta_ = wind::chop_period(weather.headwind_speed);
  // The first wait strays by up to a quarter either way, so a period of 4 s starts with 3 to 5 s.
  // Later waits are the full period.
  chop_time_ = chop_time_delta_ * (1 + random.range(-first_chop_spread, first_chop_spread));
  chop_force_ = wind::chop_force(weather.headwind_speed);
  boat->engine_controller->wind_drag = wind::drag(
      weather.headwind_speed, race().race_track->object().euler().y + weather.headwind_direction);

  dq_time_ = race().maximum_race_time;
  // Stands unless a foul or a breakout replaces it.
  result_type = result_type::round_bonus;
  latch_dial_in();
}

void timekeep_drag::latch_dial_in() {
  time_block.dial_in_time = race().race_mode == race_mode::drag_indexed
                                ? race().index_current
                                : boat->profile->engine_profile().tuning_profile().dial_in_time;
}

void timekeep_drag::Reset() {
  // The routines stop before the fields are cleared, so that none goes on counting into the new
  // run.
  stop_all_routines();
  time_block = {};
  beams_crossed_.reset();
  countdown_time = 0;
  race_time = 0;
  max_speed = 0;
  ready_phase = false;
  race_finished = false;
  published_run_taken = false;
}

void timekeep_drag::calculate_countdown_time() {
  const kelvara::boat& other = is_player_kind() ? *race().boat_rival : *race().boat_player;
  // Without a rival the dial-in counts as 0, which makes a bracket handicap zero or less and
  // leaves the shortest countdown.
  const float other_dial_in = race().has_rival() ? other.timekeep_drag->time_block.dial_in_time : 0;
  const float wait = countdown_for(race().race_mode, time_block.dial_in_time, other_dial_in);
  // Only the player is judged by this clock: a rival brings its own reaction time.
  if (is_player_kind()) {
    countdown_time = wait;
  } else if (drag_player_type == drag_player_type::computer) {
    ai_curve_velocity_ = ai_run.velocity_curve(wait);
  }
}

void timekeep_drag::register_ready(direction lane) {
  // Ignores the other lane's sensor, a second signal from this boat, and one that comes after the
  // race has ended.
  if (lane != boat->direction || ready_phase || race().race_ended) {
    return;
  }
  ready_phase = true;
  play_signal("fx_prep", is_player_kind() ? 1 : rival_signal_pitch);
  if (is_player_kind()) {
    stage_player();
  }
  if (drag_player_type != drag_player_type::opponent_networked) {
    positioning_ = start(positioning_routine());
  }
  race().check_prep_ready();
}

void timekeep_drag::stage_player() {
  if (!zu::core->save->camera_realism) {
    zu::core->camera->set_blend(blend_type::instant);
    race().race_track->lane(boat->direction).vcam_prep->set_active(true);
  }
  race().stop_prep();
  cockpit().weather->set_active(false);
  cockpit().button_repair->object().set_active(false);
  cockpit().timer->set_text("-");

  // The dial-in may be changed on the way to the rope. From here on it stands.
  latch_dial_in();
  // Must follow `latch_dial_in`, as the bracket handicap is worked out from the dial-ins.
  race().calculate_countdowns();

  // The tutorial's boat is lent for the lesson: it takes no wear and has no file of its own.
  if (!race().tutorial_level) {
    // Applied before the save, so that the stored boat carries the wear.
    boat->profile->apply_damage_decay();
    DataManager::instance->save_boat(*boat->profile);
  }
  race().tell_match(match_flag::race_start);
}

routine timekeep_drag::positioning_routine() {
  scene_object& hull = boat->object();
  const vec3 beam = race().race_track->lane(boat->direction).race_sensor->position();
  boat->engine_controller->disable_input();

  // Each frame closes a share of the remaining gap equal to the frame's seconds, so the boat slows
  // as it nears and would never quite arrive. From 10 m it takes about 5.8 s to come within
  // `staged_distance`; the lines after the loop then close the rest.
  while (glm::length(level_way(hull, beam)) > staged_distance) {
    // Cancels sideways and forward drift, which would work against the steps below, but leaves the
    // vertical motion to the physics.
    boat->rb->velocity *= vec3{0, 1, 0};
    const float share = engine::clamp01(zu::deltaTime);
    hull.set_position(hull.position() + level_way(hull, beam) * share);
    hull.set_local_rotation(glm::slerp(hull.local_rotation(), engine::no_rotation, share));
    co_await end_of_frame();
  }
  hull.set_position(hull.position() + level_way(hull, beam));
  hull.set_local_rotation(engine::no_rotation);
  if (!is_player_kind()) {
    boat->set_x_lock();
    boat->rb->angular_drag = staged_angular_drag;
  }
}

void timekeep_drag::start_countdown() {
  // A boat that has jumped the start is already on its run.
  if (beams_crossed_.none()) {
    positioning_.stop();
    // A countdown already running must go first, or two loops would take time off
    // `countdown_time`.
    clock_.stop();
    clock_ = start(countdown_routine());
  }
}

routine timekeep_drag::countdown_routine() {
  // A computer needs no countdown of its own: its velocity curve already includes the wait, so it
  // is driven from here on.
  if (drag_player_type == drag_player_type::computer) {
    driving_.stop();
    driving_ = start(ai_race_routine());
    co_return;
  }
  race_track& track = *race().race_track;
  if (race().networked) {
    // Takes off the time already gone since the shared stamp, so that a late start here does not
    // delay the green.
    countdown_time -= race().match->seconds_since_start_stamp();
  }
  // The warning starts its loop as the first whole second runs out.
  const float first_second = std::trunc(countdown_time);
  bool warned = false;
  while (countdown_time > 0) {
    countdown_time -= step;
    track.update_countdown(countdown_time);
    // Rounded up, so 2.4 s left shows as "3".
    cockpit().timer->set_text(fmt::format("{:.0f}", std::max(std::ceil(countdown_time), 0.0f)));
    if (!warned && std::trunc(countdown_time) != first_second) {
      warned = true;
      track.tutorial_warning->play("loop");
    }
    co_await fixed_step();
  }
  // Drops the last step's overshoot, so that reactions count from exactly zero.
  countdown_time = 0;
  track.tutorial_warning->play("green");
  track.update_countdown(0);
  cockpit().timer->set_text("0");
  // From the green on it counts the time since, negatively, starting in this same step.
  while (true) {
    countdown_time -= step;
    // The limit runs from the green, so a boat that never leaves the line is timed out too.
    count_race_limit();
    co_await fixed_step();
  }
}

// Called from the countdown after green and then from the player's race loop. As `clock_` holds
// one of them at a time, a step is taken off once.
void timekeep_drag::count_race_limit() {
  dq_time_ -= step;
  // A boat over the line has beaten the limit, however long the other boat then takes: the limit
  // stops a round that would never end, and cannot take back a finished run. A rival still out
  // when it runs out is over it, and loses.
  if (dq_time_ >= 0 || race().race_ended) {
    return;
  }
  if (race_finished) {
    race().rival_out_of_time();
  } else {
    race().disqualify(result_type::disqualified_time_race, "Exceeded maximum race time");
  }
}

void timekeep_drag::register_time(timestamp_type beam, direction lane) {
  const auto index = static_cast<std::size_t>(beam);
  // Until the 0-ft beam is crossed the later ones are ignored. A beam also counts once, so rolling
  // back over it cannot overwrite a reading.
  const bool in_turn = beam == timestamp_type::distance_0 || beams_crossed_.any();
  if (published_run_taken || lane != boat->direction || beams_crossed_[index] || !in_turn ||
      race().race_ended) {
    return;
  }
  beams_crossed_.set(index);
  time_block.*fields_by_beam[index].speed = boat->get_speed();
  // At the 0-ft beam this is a placeholder, which `cross_start_line` replaces with the reaction.
  time_block.*fields_by_beam[index].time = race_time;
  if (beam == timestamp_type::distance_0) {
    cross_start_line();
  } else if (beam >= timestamp_type::distance_1000) {
    finish_race();
  }
  race().check_race_end();
}

void timekeep_drag::cross_start_line() {
  const bool computer = drag_player_type == drag_player_type::computer;
  // `countdown_time` is positive before green and negative after: crossing with 0.05 s left gives
  // -0.05, a red light, and 0.35 s after green gives 0.35. A computer runs no countdown, so its
  // drawn reaction is used.
  time_block.time_0 = computer ? ai_run.beam_time : 0 - countdown_time;
  clock_.stop();
  clock_ = start(race_routine());

  if (!time_block.is_red_light()) {
    race().race_track->go(boat->direction);
    if (is_player_kind()) {
      play_signal("fx_green");
    }
    return;
  }
  race().race_track->dq(boat->direction);
  announce(fmt::format("[DISQUALIFIED]: {:.4f}s", time_block.time_0));
  play_signal("fx_red");
  result_type = result_type::disqualified_red_light;
  // The run goes on and is still timed. This is not a forced disqualification, so
  // `calculate_winner` can still weigh it against a rival's red light.
  time_block.disqualified = true;
  race().tutorial_restart_check();
}

routine timekeep_drag::race_routine() {
  // Keeps counting after this boat's finish, whose time the lane timer already holds, until the
  // race is stopped.
  while (true) {
    race_time += step;
    race().race_track->update_race(race_time, boat->direction);
    if (is_player_kind()) {
      step_player_run();
    }
    co_await fixed_step();
  }
}

void timekeep_drag::step_player_run() {
  cockpit().timer->set_color(engine::colors::white);
  // The race clock runs on after the finish, so the cockpit's text has to be held here.
  if (!race_finished) {
    cockpit().timer->set_text(fmt::format("{:.2f}", race_time));
  }
  max_speed = std::max(max_speed, boat->get_speed());
  chop_time_ -= step;
  if (chop_time_ < 0) {
    // The wait starts afresh from the full period, without carrying over the overshoot.
    chop_time_ = chop_time_delta_;
    chop();
  }
  count_race_limit();
  // Checked at each step, so a boat due to fail survives as long as its revs stay at or under the
  // drawn limit.
  if (explode_engine && boat->engine_controller->rpm > static_cast<float>(explode_rpm)) {
    race().explode(*boat);
  }
}

void timekeep_drag::chop() {
  boat->engine_controller->chop(chop_force_);
}

void timekeep_drag::finish_race() {
  race_finished = true;
  if (drag_player_type == drag_player_type::computer) {
    // The board and the timeslip must agree.
    race_time = ai_run.finish_time;
    // Replaces the time that `register_time` took from the towed boat's crossing with the drawn
    // one, which `calculate_winner` will then read.
    time_block.set_finish_time(race().race_length, race_time);
    ai_stop_boat();
  }
  // The final time goes to the board before the lock, since a locked timer ignores updates.
  race().race_track->update_race(race_time, boat->direction);
  race().race_track->lock_timer(boat->direction);
  if (!is_player_kind()) {
    return;
  }
  if (race().networked) {
    race().match->publish_run(time_block);
  }
  boat_profile& profile = *boat->profile;
  // Kept apart by length, since the times of the two distances cannot be compared. It is stored
  // before the run is judged, so a disqualified run counts as recent too.
  const bool quarter = race().race_length == race_length::drag_quarter;
  (quarter ? profile.time_recent_quarter : profile.time_recent_1000) = race_time;
  judge_player_finish();
  if (!zu::core->save->camera_realism) {
    race().race_track->finish_cam_rig->load();
  }
}

void timekeep_drag::judge_player_finish() {
  // A jumped start is reported as what it is, however quick the run that followed.
  const bool breakout = time_block.race_mode != race_mode::drag_heads_up &&
                        !time_block.is_red_light() && race_time < time_block.dial_in_time;
  // A run of 9.95 on a dial-in of 10.00 is a breakout by 0.050 s. It goes on into the branch
  // below, so both messages are shown.
  if (breakout) {
    time_block.disqualified = true;
    result_type = result_type::disqualified_breakout;
    announce(fmt::format("[BREAKOUT]: +{:.3f}s", time_block.dial_in_time - race_time));
  }
  // Also catches a red light, which `cross_start_line` marked at the start.
  if (time_block.disqualified) {
    play_signal("fx_red");
    announce(fmt::format("[DISQUALIFIED]: {:.3f}s", race_time));
    return;
  }
  play_signal("fx_green");
  boat->engine_controller->disable_input();
  cockpit().turn_off();
  announce(fmt::format("[QUALIFIED]: {:.3f}s", race_time), overlay_message_type::achievement);
}

// Unlike `Reset`, this leaves the readings in `time_block`, so the stopped run can still be
// judged.
void timekeep_drag::force_stop() {
  boat->engine_controller->disable_input();
  if (drag_player_type == drag_player_type::computer) {
    ai_stop_boat();
  }
  stop_all_routines();
}

}  // namespace kelvara
