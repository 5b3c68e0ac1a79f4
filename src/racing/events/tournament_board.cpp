/*
 * Fills the board from the current career, either as a ladder with every round or as two tiles for
 * a single race. For a ladder, filling the tables also records which tile to focus on, and a
 * coroutine then glides the scroll view to it. The tiles read names and runs through
 * `race_career::current`, so that and its current event must be set before loading.
 */
#include "racing/events/tournament_board.h"

#include "engine/core/text.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "framework/easing.h"
#include "framework/text/name_forms.h"
#include "racing/events/race_career.h"
#include "racing/strip/timer.h"

namespace kelvara {
namespace {

constexpr color player_yellow = color::hex(0xFFEB04);
constexpr color won_green = color::hex(0x00FF00);
constexpr color foul_red = color::hex(0xFF0000);
constexpr float focus_rate = 6.4f;
// The distance from the goal at which the glide stops easing and snaps.
constexpr float near_enough = 0.5f;

/// The latest round of a duel that has been run, or the first before any has.
event_stage last_raced(const race_event& event) {
  if (event.type != event_type::rival) {
    return event.is_solo() ? event_stage::test : event_stage::quick_race;
  }
  // Each round run adds one win to either side. At one win each, two rounds have been run and the
  // second is shown; at none, `max` keeps the first round instead of stepping back before it.
  const int raced = event.rival_race_player_win_count + event.rival_race_rival_win_count;
  return static_cast<event_stage>(static_cast<int>(event_stage::rival_round_1) +
                                  std::max(raced - 1, 0));
}

}  // namespace

void tile_tournament::load_metadata(const racer& shown, event_stage stage) const {
  const race_career& career = *race_career::current;
  // The player is recognised by address, so `shown` must be the career's own racer and not a copy.
  const bool own = &shown == &career.racer_player;
  const color name_ink = own ? player_yellow : engine::colors::white;
  const time_block run = shown.get_time_block(stage);
  const std::string name = career.name_of(shown);
  title->set_text(name).shorter_forms(name_short_forms(name)).set_color(name_ink);
  highlight->set_active(own);
  icon->set_active(run.won_round);

  const float finish = run.finish_time(career.race_length);
  // Without a finish time the tile shows a dash, green if the round was won all the same.
  if (finish == 0) {
    time->set_text("-").set_color(run.won_round ? won_green : name_ink);
    return;
  }
  // A red light shows the reaction in red in place of the finish time.
  time->set_text(board_time(run.is_red_light() ? run.time_0 : finish))
      .set_color(run.is_red_light() ? foul_red : engine::colors::white);
}

void tournament_board::load_metadata() {
  const bool has_ladder = race_career::current->current_event->has_ladder();
  scroll_rect->show(has_ladder);
  singles.root->set_active(!has_ladder);
  if (has_ladder) {
    load_ladder();
  } else {
    load_singles();
  }
}

void tournament_board::load_singles() {
  const race_career& career = *race_career::current;
  const race_event& event = *career.current_event;
  singles.tiles[0].load_metadata(career.racer_player, last_raced(event));
  // The rival is read even for a solo event, whose second tile is hidden just afterwards, so
  // `racer_rival` must be set here.
  singles.tiles[1].load_metadata(*career.racer_rival, last_raced(event));
  singles.tiles[1].rt->show(!event.is_solo());
  // The east lane's racer is listed first.
  singles.tiles[0].rt->object().set_sibling_index(career.player_lane == direction::east ? 0 : 1);
}

void tournament_board::load_ladder() {
  const tournament& field = race_career::current->tournament;
  // The player is always among the qualifiers once the tournament has begun, so this first fill
  // gives the focus a tile.
  fill(qualification, field.qualifiers_list, event_stage::qualifying_round_1);
  for (int round = 0; round < tournament::ladder_rounds; ++round) {
    const event_stage stage = tournament::stage_of_round(round);
    fill(rounds[round], field.active_racers(stage), stage);
  }
  winner.root->set_active(field.racer_winner != nullptr);
  if (field.racer_winner != nullptr) {
    winner.tiles.front().load_metadata(*field.racer_winner, event_stage::elimination_round_4);
    // Once the ladder is decided the focus goes to the winner's tile, whether or not that is the
    // player.
    focus_rt_ = winner.tiles.front().rt;
  }

  // An earlier glide is stopped first, or two routines would move the same scroll view.
  coroutine_focus_.stop();
  coroutine_focus_ = start(focus_routine(focus_rt_));
}

// Tables are filled from the first to the last, so the focus ends on the player's furthest tile.
void tournament_board::fill(const table& tiles, const std::vector<racer*>& racers,
                            event_stage stage) {
  // A round that is not drawn yet hides its whole table.
  tiles.root->set_active(!racers.empty());
  for (std::size_t i = 0; i < racers.size(); ++i) {
    // `at` throws if a table has fewer tiles than racers. Tiles beyond the racers are left as they
    // were.
    tiles.tiles.at(i).load_metadata(*racers[i], stage);
    if (racers[i] == &race_career::current->racer_player) {
      focus_rt_ = tiles.tiles[i].rt;
    }
  }
}

// Scrolling by hand still works during the opening wait. The glide therefore reads its start
// position only afterwards, and begins from wherever the view then is.
routine tournament_board::focus_routine(ui::element* target) {
  co_await real_seconds(golden_minor);
  const vec2 goal = scroll_rect->scroll_to_center(*target);
  // A drag would fight the glide.
  scroll_rect->set_interactable(false);
  for (vec2 at = scroll_rect->scroll(); glm::distance(at, goal) > near_enough;) {
    at = ease(at, goal, focus_rate);
    scroll_rect->set_scroll(at);
    co_await next_frame();
  }
  // The easing stops within half a unit of the goal, so the last step is set exactly before the
  // player gets control back.
  scroll_rect->set_scroll(goal);
  scroll_rect->set_interactable(true);
}

}  // namespace kelvara
