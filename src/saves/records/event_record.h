#pragma once

#include <array>
#include <utility>

#include "boat_model/payout.h"
#include "racing/events/sponsor_payout.h"
#include "racing/time_block.h"
#include "saves/records/record_stream.h"

// An event that the player has entered and not yet finished, as its file holds it between rounds.
namespace kelvara {

/// One competitor. The player comes first, with no boat of its own: theirs is in the garage.
struct event_racer_record {
  std::string name;
  /// The boat it races in the event's class, as a boat file holds it.
  bytes boat;
  /// Its runs in the order that `racer` holds them.
  std::array<time_block, 12> runs{};

  bool operator==(const event_racer_record&) const = default;
};

/// A pairing of the ladder, by place in `event_record::racers`.
using event_pairing = std::pair<int, int>;

struct event_record {
  event_type type = event_type::points;
  std::string location_id;
  /// The stage of the next round.
  event_stage stage = event_stage::qualifying_round_1;
  int rival_race_player_win_count = 0;
  int rival_race_rival_win_count = 0;

  kelvara::race_mode race_mode = race_mode::drag_heads_up;
  kelvara::race_length race_length = race_length::drag_quarter;
  float index_current = 0;
  direction player_lane = direction::west;
  /// The boat in the garage that races it.
  int boat_sale_index = 0;
  /// As it was priced on entry: prizes and fees stay the same to the end.
  sponsor_payout sponsor;
  int entry_fee = 0;
  payout_type entry_currency = payout_type::cash;

  std::vector<event_racer_record> racers;
  /// The opponent of the next round.
  int rival = 1;
  /// Ladder events: everyone in order of their best qualifying run, and the pairings drawn so far,
  /// from the preliminaries to the final.
  std::vector<int> qualifiers;
  std::array<std::vector<event_pairing>, 4> rounds{};
  /// Negative until the final is decided.
  int winner = -1;

  bool operator==(const event_record&) const = default;
};

/// The record with a checksum, so that damage anywhere in it is seen.
bytes encode_event(const event_record& event);
/// Nothing for bytes that are cut, altered, from a later version, or that no event could hold:
/// a kind that has no rounds to come, a stage it never reaches, a racer that is not there.
std::optional<event_record> decode_event(byte_view data);

}  // namespace kelvara
