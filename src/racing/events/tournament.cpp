/*
 * Runs the draw of a ladder event from two qualifying rounds to a single winner. `begin` resets
 * everything, then `advance` is called once for each stage in order, after that stage's runs are
 * stored; `placing` reads the pairings and winner that `advance` left behind. Racers are held by
 * pointer and compared by address, so they must outlive the tournament and stay where they are.
 */
#include "racing/events/tournament.h"

#include <algorithm>

namespace kelvara {
namespace {

// Rounds count from zero, so the four rounds are 0 to 3.
constexpr int semi_finals = 2;
constexpr int final_round = 3;

// The inverse of `stage_of_round`. Stages before the first elimination give a negative number,
// which must not be used to index `rounds`.
int round_of(event_stage stage) {
  return static_cast<int>(stage) - static_cast<int>(event_stage::elimination_round_1);
}

// Pairs compare by group first, then by value: clean runs, red lights, no finish. Negating the
// reaction makes the smaller foul rank higher, as -0.01 becomes 0.01 and beats -0.05, which
// becomes 0.05. Runs without a finish all tie.
std::pair<int, float> rank_of(const time_block& run, race_length length) {
  if (run.disqualified_forced || run.finish_time(length) <= 0) {
    return {2, 0.0f};
  }
  return run.is_red_light() ? std::pair{1, -run.time_0} : std::pair{0, run.finish_time(length)};
}

}  // namespace

bool ranks_ahead(const time_block& first, const time_block& second, race_length length) {
  return rank_of(first, length) < rank_of(second, length);
}

// A stored decision counts only if exactly one side has won. Otherwise the runs are ranked, and a
// tie goes to the east racer because `ranks_ahead` is strict. The win is written back to the
// winner's run, so pairings decided by time alone also show as won.
racer& bracket::get_winner(event_stage stage, race_length length) const {
  const time_block east = racer_east->get_time_block(stage);
  const time_block west = racer_west->get_time_block(stage);
  const bool decided = east.won_round != west.won_round;
  const bool west_wins = decided ? west.won_round : ranks_ahead(west, east, length);

  racer& winner = west_wins ? *racer_west : *racer_east;
  time_block run = west_wins ? west : east;
  run.won_round = true;
  winner.set_time_block(run, stage, length);
  return winner;
}

racer* bracket::opponent_of(const racer& who) const {
  if (&who == racer_east) {
    return racer_west;
  }
  return &who == racer_west ? racer_east : nullptr;
}

event_stage tournament::stage_of_round(int round) {
  return static_cast<event_stage>(static_cast<int>(event_stage::elimination_round_1) + round);
}

// `others` must hold at least one racer and must not include the player, who is added here.
void tournament::begin(racer& player, std::vector<racer*> others, race_length length) {
  *this = {};
  player_ = &player;
  length_ = length;
  // Read before the vector is moved from on the next line.
  opponent = others.front();
  qualifiers_list = std::move(others);
  qualifiers_list.push_back(&player);
  std::ranges::for_each(qualifiers_list, &racer::reset_time_blocks);
}

void tournament::advance(event_stage stage, engine::random_source& random) {
  // After the first qualifying round the player gets a random opponent for the second. The player
  // is removed from a copy, so the qualifiers list stays whole.
  if (stage == event_stage::qualifying_round_1) {
    sort_qualifiers();
    std::vector<racer*> others = qualifiers_list;
    std::erase(others, player_);
    opponent = random.pick(others);
    return;
  }
  if (stage == event_stage::qualifying_round_2) {
    sort_qualifiers();
    std::vector<racer*> qualified = qualifiers_list;
    // Cuts the sorted copy to the best sixteen. A field smaller than that would be padded with
    // null pointers.
    qualified.resize(ladder_size);
    shuffle(qualified, random);
    pair_off(0, qualified);
    return;
  }

  const int round = round_of(stage);
  // Winners keep the order of their pairings, so the winners of pairings 0 and 1 meet next. The
  // rounds hold 8, 4, 2 and 1 pairings.
  std::vector<racer*> winners;
  for (const bracket& pairing : rounds.at(round)) {
    winners.push_back(&pairing.get_winner(stage, length_));
  }
  if (winners.size() > 1) {
    pair_off(round + 1, winners);
  } else {
    racer_winner = winners.front();
    opponent = nullptr;
  }
}

// Needs the next round to be drawn already, since being in the final is what tells a semi-final
// winner from a loser. For any other round but the final there is no place to give.
std::optional<result_type> tournament::placing(event_stage stage) const {
  const int round = round_of(stage);
  const bool final_raced = round == final_round && races_in(final_round, *player_);
  if (final_raced) {
    return racer_winner == player_ ? result_type::first : result_type::second;
  }
  // A semi-finalist who is through to the final has no place yet.
  if (round != semi_finals || !races_in(semi_finals, *player_) || races_in(final_round, *player_)) {
    return std::nullopt;
  }
  // Third goes to the better of the two beaten semi-finalists; a tie goes to the player.
  for (const bracket& pairing : rounds.at(semi_finals)) {
    // Finds the semi-final without the player; its beaten racer is the one absent from the final.
    if (pairing.opponent_of(*player_) == nullptr) {
      const racer* beaten =
          races_in(final_round, *pairing.racer_east) ? pairing.racer_west : pairing.racer_east;
      if (ranks_ahead(beaten->get_time_block(stage), player_->get_time_block(stage), length_)) {
        return std::nullopt;
      }
    }
  }
  return result_type::third;
}

bool tournament::races_in(int round, const racer& who) const {
  return std::ranges::any_of(rounds.at(round), [&who](const bracket& pairing) {
    return pairing.opponent_of(who) != nullptr;
  });
}

// Before the eliminations everyone races. A round not yet drawn gives an empty list.
std::vector<racer*> tournament::active_racers(event_stage stage) const {
  if (stage < event_stage::elimination_round_1) {
    return qualifiers_list;
  }
  std::vector<racer*> racers;
  for (const bracket& pairing : rounds.at(round_of(stage))) {
    racers.insert(racers.end(), {pairing.racer_east, pairing.racer_west});
  }
  return racers;
}

// The stable sort keeps racers with equal runs in their earlier order.
void tournament::sort_qualifiers() {
  std::ranges::stable_sort(qualifiers_list, [this](const racer* first, const racer* second) {
    return ranks_ahead(first->time_block_qualifiers, second->time_block_qualifiers, length_);
  });
}

// Pairs neighbours: racers 0 and 1, then 2 and 3. Pairings are appended, so drawing a round twice
// would double it. The opponent is cleared first and stays null if the player is in none of the
// pairings.
void tournament::pair_off(int round, const std::vector<racer*>& racers) {
  opponent = nullptr;
  for (std::size_t i = 0; i + 1 < racers.size(); i += 2) {
    const bracket pairing{racers[i], racers[i + 1]};
    rounds.at(round).push_back(pairing);
    if (racer* other = pairing.opponent_of(*player_)) {
      opponent = other;
    }
  }
}

}  // namespace kelvara
