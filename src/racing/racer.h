#pragma once

#include <memory>
#include <string>
#include <vector>

#include "boat_model/boat_classification.h"
#include "racing/time_block.h"

namespace kelvara {

class boat_profile;

/// Who a racer is.
struct avatar_profile {
  std::string name;
};

/// A competitor: a boat for each drag class and a run for each stage of an event.
class racer {
 public:
  kelvara::avatar_profile avatar_profile;
  std::shared_ptr<kelvara::boat_profile> boat_profile;  ///< The boat of the race at hand.
  std::shared_ptr<kelvara::boat_profile> boat_profile_pwc;
  std::shared_ptr<kelvara::boat_profile> boat_profile_elm;
  std::shared_ptr<kelvara::boat_profile> boat_profile_pro;
  std::shared_ptr<kelvara::boat_profile> boat_profile_sx;

  time_block time_block_test;
  time_block time_block_quick_race;
  time_block time_block_rival_1;
  time_block time_block_rival_2;
  time_block time_block_rival_3;
  time_block time_block_qualifiers;  ///< The better of the two qualifying runs.
  time_block time_block_qualifier_1;
  time_block time_block_qualifier_2;
  time_block time_block_elimination_1;
  time_block time_block_elimination_2;
  time_block time_block_elimination_3;
  time_block time_block_elimination_4;

  racer();

  /// The same competitor with class boats of its own and no runs.
  racer clone() const;
  /// Makes the boat of a drag class the working one, and resolves the working boat.
  void load_boat_profile(boat_classification classification);

  /// The run that counts at a stage. `qualifier_current` asks for the second qualifying run itself
  /// in place of the better of the two.
  time_block get_time_block(event_stage stage, bool qualifier_current = false) const;
  /// Stores a run. A second qualifying round that race control `stopped` improves nobody's best.
  void set_time_block(const time_block& run, event_stage stage, race_length length,
                      bool stopped = false);
  /// Stores a drawn elapsed time for a racer who was not on the strip.
  void generate_time_block(event_stage stage, race_length length, float finish_time);
  void reset_time_blocks();

 private:
  void keep_better_qualifier(race_length length);
};

/// The computer racers of one map region, as the catalogue's name lists make them up.
struct region_racers {
  std::vector<racer> npc_racers;
  std::vector<racer> rival_racers;
};

}  // namespace kelvara
