/*
 * Turns an event between rounds into bytes and back, and refuses bytes that describe no event that
 * could go on. The `transfer` overloads state the field order once, and the stream handed to them
 * decides whether fields are written or filled, so both directions follow the same layout.
 * Encoding writes a version, then the fields, then a checksum over both. Decoding checks the
 * checksum first, then the version, the fields and the end of the data, and last of all whether
 * the filled record makes sense.
 */
#include "saves/records/event_record.h"

#include <algorithm>
#include <numeric>

namespace kelvara {
namespace {

/// Raised when the record changes; a file of another version is not read.
constexpr int record_version = 1;

constexpr std::uint32_t crc_polynomial = 0xEDB88320U;

// Works bit by bit without a table: each byte is folded into the low end, and each 1 bit shifted
// out folds in the polynomial. The polynomial is in its bit-reversed form, which goes with
// shifting right. Empty data gives 0, since the final flip undoes the starting value.
std::uint32_t crc_of(byte_view data) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const std::uint8_t byte : data) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 1U) != 0 ? (crc >> 1) ^ crc_polynomial : crc >> 1;
    }
  }
  return crc ^ 0xFFFFFFFFU;
}

void transfer(auto& stream, maybe_const<race_event_payout> auto& prize) {
  stream(prize.cash, prize.exp, prize.gems);
}

void transfer(auto& stream, maybe_const<sponsor_payout> auto& tier) {
  stream(tier.sponsor_name, tier.color);
  for (auto* prize : {&tier.payout_round, &tier.payout_quick, &tier.payout_rival}) {
    transfer(stream, *prize);
  }
  for (auto& prize : tier.payout_points) {
    transfer(stream, prize);
  }
  for (auto& prize : tier.payout_championship) {
    transfer(stream, prize);
  }
  stream(tier.entry_fee_cash, tier.entry_fee_blue_chips, tier.entry_fee_championship_gems,
         tier.entry_fee_championship_blue_chips);
}

void transfer(auto& stream, maybe_const<time_block> auto& run) {
  stream(run.race_mode, run.time_0, run.time_60, run.time_660, run.time_875, run.time_1000,
         run.time_1320);
  stream(run.speed_0, run.speed_60, run.speed_660, run.speed_875, run.speed_1000, run.speed_1320);
  stream(run.total_package_time, run.dial_in_time, run.disqualified, run.disqualified_forced,
         run.won_round, run.delta, run.final_time, run.final_time_other);
}

template <typename Stream>
void transfer(Stream& stream, maybe_const<event_racer_record> auto& racer) {
  // The stream has no overload for raw bytes, so the boat travels as a length-prefixed text. A
  // writer fills the text before the shared call below, and a reader unpacks it after; both steps
  // must stay on their own side of that call.
  std::string boat;
  if constexpr (!Stream::reading) {
    boat = engine::to_text(racer.boat);
  }
  stream(racer.name, boat);
  if constexpr (Stream::reading) {
    racer.boat.assign(boat.begin(), boat.end());
  }
  for (auto& run : racer.runs) {
    transfer(stream, run);
  }
}

void transfer(auto& stream, maybe_const<event_record> auto& event) {
  // Nothing in the bytes names a field. Two ints swapped here would still decode from an older
  // file, each into the other's place, and only a new `record_version` keeps such a file out.
  stream(event.type, event.location_id, event.stage, event.rival_race_player_win_count,
         event.rival_race_rival_win_count);
  stream(event.race_mode, event.race_length, event.index_current, event.player_lane,
         event.boat_sale_index);
  transfer(stream, event.sponsor);
  stream(event.entry_fee, event.entry_currency);
  stream.list(event.racers, [&stream](auto& racer) { transfer(stream, racer); });
  stream(event.rival);
  stream.list(event.qualifiers, [&stream](auto& place) { stream(place); });
  // The number of rounds is fixed by the array, so no count is written for it. Each round has its
  // own count, and one not yet drawn takes four zero bytes.
  for (auto& round : event.rounds) {
    stream.list(round, [&stream](auto& pairing) { stream(pairing.first, pairing.second); });
  }
  stream(event.winner);
}

// Both ends are included. For enumerations this compares the underlying values, so the checks
// below depend on the order in which the enumerators are declared.
bool in_range(auto value, auto first, auto last) {
  return value >= first && value <= last;
}

/// A round is still to come: one has been raced, and the last has not.
bool stage_fits(const event_record& event) {
  switch (event.type) {
    case event_type::points:
    case event_type::championship:
      return in_range(event.stage, event_stage::qualifying_round_2,
                      event_stage::elimination_round_4);
    case event_type::rival:
      // A rival race goes to two wins, so a saved one has neither side there yet: 1 to 1 passes, 2
      // to 0 is already over and is refused.
      return in_range(event.stage, event_stage::rival_round_2, event_stage::rival_round_3) &&
             std::max(event.rival_race_player_win_count, event.rival_race_rival_win_count) < 2 &&
             event.rival_race_player_win_count >= 0 && event.rival_race_rival_win_count >= 0;
    default:
      return false;
  }
}

/// Every place names a racer, the player's own included, and the draw could have been made.
bool field_fits(const event_record& event) {
  const int count = static_cast<int>(event.racers.size());
  const auto is_racer = [count](int place) { return place >= 0 && place < count; };
  // Place 0 is the player, who cannot be their own opponent.
  if (count < 2 || !is_racer(event.rival) || event.rival == 0) {
    return false;
  }
  if (event.type == event_type::rival) {
    return count == 2 && event.qualifiers.empty() &&
           std::ranges::all_of(event.rounds, &std::vector<event_pairing>::empty);
  }
  // Sorted, the qualifiers must be exactly 0 to count - 1. With three racers {2, 0, 1} passes,
  // while {2, 2, 0}, {0, 1} and {0, 1, 3} fail, so one comparison catches repeats, gaps and places
  // out of range.
  std::vector<int> order = event.qualifiers;
  std::ranges::sort(order);
  std::vector<int> every(static_cast<std::size_t>(count));
  std::iota(every.begin(), every.end(), 0);
  if (order != every) {
    return false;
  }
  for (const auto& round : event.rounds) {
    for (const auto& [east, west] : round) {
      if (!is_racer(east) || !is_racer(west) || east == west) {
        return false;
      }
    }
  }
  return event.winner < 0 || is_racer(event.winner);
}

// Needed because the reader casts any stored int to an enumeration without looking at it, and a
// matching checksum only shows that the bytes are as they were written.
bool makes_sense(const event_record& event) {
  const bool currency_known = event.entry_currency == payout_type::cash ||
                              event.entry_currency == payout_type::gold ||
                              event.entry_currency == payout_type::blue_chip;
  return stage_fits(event) &&
         in_range(event.race_mode, race_mode::drag_indexed, race_mode::drag_heads_up) &&
         in_range(event.race_length, race_length::drag_quarter, race_length::drag_1000) &&
         in_range(event.player_lane, direction::east, direction::west) && currency_known &&
         event.entry_fee >= 0 && field_fits(event);
}

}  // namespace

bytes encode_event(const event_record& event) {
  bytes data = encode_with([&event](record_writer& writer) {
    writer(record_version);
    transfer(writer, event);
  });
  // Taken before the tail is added, so it covers the version and the fields but not itself.
  const int crc = static_cast<int>(crc_of(data));
  record_writer tail;
  tail(crc);
  data.insert(data.end(), tail.data.begin(), tail.data.end());
  return data;
}

std::optional<event_record> decode_event(byte_view data) {
  constexpr std::size_t crc_bytes = 4;
  // Must come before the split: `first` and `last` on a span may not ask for more bytes than it
  // has.
  if (data.size() < crc_bytes) {
    return std::nullopt;
  }
  const byte_view body = data.first(data.size() - crc_bytes);
  record_reader tail{data.last(crc_bytes)};
  // This read is outside `decode_with`, where a `record_error` would not be caught, but the tail
  // is exactly the four bytes that an int takes. Four zero bytes alone pass here, as the checksum
  // of an empty body is 0, and are then refused when the version is read.
  if (static_cast<std::uint32_t>(tail.next<int>()) != crc_of(body)) {
    return std::nullopt;
  }
  auto event = decode_with<event_record>(body, [](record_reader& reader, event_record& record) {
    if (reader.next<int>() != record_version) {
      throw record_error{"a record of another version"};
    }
    transfer(reader, record);
    // Leftover bytes mean that the layout read is not the one written, even if every field looked
    // plausible.
    if (!reader.at_end()) {
      throw record_error{"the record goes on after its end"};
    }
  });
  if (!event || !makes_sense(*event)) {
    return std::nullopt;
  }
  return event;
}

}  // namespace kelvara
