#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/random.h"
#include "racing/racer.h"

namespace kelvara {

/// One pairing of the ladder.
struct bracket {
  /// A round that was run on the strip keeps its decision; any other goes to the quicker time.
  racer& get_winner(event_stage stage, race_length length) const;
  /// Null if `who` is not in it.
  racer* opponent_of(const racer& who) const;

  racer* racer_east = nullptr;
  racer* racer_west = nullptr;
};

/// Clean runs by their time, then red lights by how near they came, then runs that never finished.
bool ranks_ahead(const time_block& first, const time_block& second, race_length length);

template <typename Item>
void shuffle(std::vector<Item>& items, engine::random_source& random) {
  const auto count = static_cast<int>(items.size());
  for (int i = 0; i < count; ++i) {
    std::swap(items[i], items[random.range(i, count)]);
  }
}

/// The draw of a ladder event, points or championship: everyone qualifies twice, then the sixteen
/// best race a knockout.
class tournament {
 public:
  static constexpr int field_size = 20;
  static constexpr int ladder_size = 16;
  static constexpr int ladder_rounds = 4;

  static event_stage stage_of_round(int round);

  /// The player meets the first of `others` in the first round.
  void begin(racer& player, std::vector<racer*> others, race_length length);
  /// With every run of `stage` stored, ranks them and draws the next pairings.
  void advance(event_stage stage, engine::random_source& random);
  /// The place that the player took at `stage`, which has been advanced from. The winner of a
  /// pairing always places above its loser, and nobody still racing has a place.
  std::optional<result_type> placing(event_stage stage) const;

  /// Those who race at `stage`, on the strip or off it.
  std::vector<racer*> active_racers(event_stage stage) const;

  /// In order of their best qualifying run.
  std::vector<racer*> qualifiers_list;
  /// From the preliminaries to the final; a round is empty until it is drawn.
  std::array<std::vector<bracket>, ladder_rounds> rounds;
  racer* racer_winner = nullptr;
  /// Whom the player meets next; null once the player's racing is over.
  racer* opponent = nullptr;

 private:
  void sort_qualifiers();
  bool races_in(int round, const racer& who) const;
  void pair_off(int round, const std::vector<racer*>& racers);

  racer* player_ = nullptr;
  race_length length_ = race_length::drag_quarter;
};

}  // namespace kelvara
