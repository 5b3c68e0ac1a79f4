/*
 * Prepares an event's field and takes each finished round from two raw runs to a settled result.
 * event_next judges the runs and puts them in last_round, through which store_runs, placing and
 * settle_result pass the round along. The order is fixed: the placing depends on the win counts
 * and ladder that store_runs updates, and the prize depends on the placing.
 */
#include "framework/game_manager.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "racing/events/menu_event.h"
#include "racing/events/race_career.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

/// How much slower than the strip's opponent the rest of the field may be, by heat level.
constexpr std::array field_spread{0.3f, 0.2f, 0.1f, 0.075f, 0.1f};

// A model time of 8 seconds at heat 0 gives 8 to 10.4 seconds, and at heat 3 at most 8.6. Heat
// outside the table uses the nearest end, so 7 counts as 4.
float generate_random_time(float model_time) {
  const int heat = std::clamp(zu::core->save->heat_level, 0, int{field_spread.size()} - 1);
  return model_time + engine::random().range(0.0f, field_spread[heat] * model_time);
}

direction draw_lane(const core_data& settings) {
  const bool east = settings.side_random ? engine::random().value() >= 0.5f : settings.side_east;
  return east ? direction::east : direction::west;
}

}  // namespace

// Needs current_location, current_event and race_length to be set already.
void race_career::event_prep() {
  player_lane = draw_lane(*zu::core->save);
  current_event->reset_stage();
  racer_player.avatar_profile.name = zu::core->save->username;

  const metadata_map_region& region = *current_location->region;
  // Shuffles a copy, so the region's own order stays. The racers themselves are shared, which is
  // why old runs are cleared below.
  std::vector<racer*> field = region.racer_pool;
  shuffle(field, engine::random());
  if (current_event->has_ladder()) {
    // Two places are left for the region's rival and the player. The pool has to hold at least the
    // rest, since resize would fill up with null pointers.
    field.resize(tournament::field_size - 2);
    field.push_back(region.get_rival());
    tournament.begin(racer_player, field, race_length);
  }
  racer_rival = current_event->type == event_type::rival ? region.get_rival() : field.front();
  racer_player.reset_time_blocks();
  racer_rival->reset_time_blocks();
}

void race_career::event_next(time_block player_run, time_block rival_run, result_type result,
                             float rival_model_time) {
  race_event& event = *current_event;
  // The other player's disqualification hands over the round before anything is compared.
  const bool walkover = player_run.won_round;
  if (!walkover && !event.is_solo()) {
    player_run.calculate_winner(rival_run, race_length);
    // Here this player is the guest. The runs are compared again from the host's side, on copies
    // with the verdict cleared, and only won_round is taken over.
    if (networked && !hosts_match && !player_run.disqualified_forced &&
        !rival_run.disqualified_forced) {
      // The margin stays as this player's judgement gave it; only who won follows the host's.
      time_block host = rival_run;
      time_block guest = player_run;
      host.won_round = guest.won_round = false;
      host.calculate_winner(guest, race_length);
      player_run.won_round = guest.won_round;
      rival_run.won_round = host.won_round;
    }
  }
  if (player_run.disqualified_forced) {
    player_run.set_finish_time(race_length, 0);
    if (!networked) {
      // In a networked race the rival's own run is kept; against the computer a time is made up.
      rival_run.set_finish_time(race_length, generate_random_time(rival_model_time));
    }
  }
  if (walkover || !player_run.disqualified) {
    // The result passed in survives only for a disqualified player without a walkover. A solo run
    // that is not disqualified counts as won.
    const bool won = player_run.won_round || event.is_solo();
    result = won ? result_type::round_bonus : result_type::round_lost;
  }

  last_round = {.player_run = player_run, .rival_run = rival_run, .outcome = result};
  store_runs(rival_model_time);
  last_round.result = placing();
  last_round.prize = current_sponsor.prize_for(event.type, last_round.result);
  // settle_result pays only while this is false and sets it at once, so a second call for the same
  // round does nothing.
  last_round.settled = false;
  // Settled before anything is shown, so that a game closed on the banner keeps what it says.
  settle_result();

  GameManager::instance->switch_state(game_state::race_prep);
  ui_hud::instance->menu_event->load_timeslip();
}

void race_career::store_runs(float rival_model_time) {
  race_event& event = *current_event;
  if (event.has_ladder()) {
    // The rest of the field gets its times before the ladder advances. The two who really raced
    // are left out, so their runs are not overwritten.
    for (racer* other : tournament.active_racers(event.stage)) {
      if (other != &racer_player && other != racer_rival) {
        other->generate_time_block(event.stage, race_length,
                                   generate_random_time(rival_model_time));
      }
    }
  }

  const bool stopped = last_round.player_run.disqualified_forced;
  racer_player.set_time_block(last_round.player_run, event.stage, race_length, stopped);
  racer_rival->set_time_block(last_round.rival_run, event.stage, race_length, stopped);

  if (event.type == event_type::rival) {
    ++(last_round.player_run.won_round ? event.rival_race_player_win_count
                                       : event.rival_race_rival_win_count);
  } else if (event.has_ladder()) {
    tournament.advance(event.stage, engine::random());
  }
  // Taken before racer_rival moves on to the next opponent, so the result names the one just
  // raced.
  last_round.rival_name = name_of(*racer_rival);
  if (event.has_ladder() && tournament.opponent != nullptr) {
    racer_rival = tournament.opponent;
  }
}

result_type race_career::placing() const {
  if (current_event->has_ladder()) {
    // While the ladder has no placing to give, the outcome of the round stands.
    return tournament.placing(current_event->stage).value_or(last_round.outcome);
  }
  const bool rival_beaten =
      current_event->rival_race_player_win_count == race_event::wins_to_beat_a_rival;
  return rival_beaten ? result_type::rival_defeated : last_round.outcome;
}

}  // namespace kelvara
