// The table of modes. Each is played by one file in modes/.

#include <array>

#include "playtest/mode.h"

namespace kelvara::playtest {

// Each definition must sit in this namespace, outside the unnamed one in its own file, with
// exactly this signature. The table takes its address, so a missing or differing definition fails
// at link time.
void play_balance(trial& run);
void play_bench(trial& run);
void play_career(trial& run);
// Reads both of its arguments with at(), so a missing one throws instead of reading past the end.
void play_duel(trial& run);
void play_errand(trial& run);
void play_first_race(trial& run);
void play_kill_test(trial& run);
void play_frames(trial& run);
void play_mix(trial& run);
void play_monkey(trial& run);
void play_script(trial& run);
void play_tour(trial& run);

// The span owns nothing, but what it views lasts as long as the program, so callers may keep it.
std::span<const mode> modes() {
  // Static, because the returned span would otherwise dangle. The array's length is deduced from
  // its rows, so a new mode needs only a declaration above and a row here. The second field's
  // words count the arguments: "SIDE CODE" means two, "" means none.
  static constexpr std::array table{
      mode{"script", "FILE", "Follows one command a line; - is standard input.", play_script},
      mode{"tour", "DIR", "Visits every screen and saves a picture of each.", play_tour},
      mode{"first-race", "", "Buys a boat, plays the tutorial and races a round.", play_first_race},
      mode{"career", "", "Earns, buys and wins four stars in each class.", play_career},
      mode{"duel", "SIDE CODE",
           "One side of a two-player race: host - (prints the code), join CODE, or public "
           "unranked|ranked|licence.",
           play_duel},
      mode{"balance", "", "Times a stock and a fully built boat of each class.", play_balance},
      mode{"bench", "", "Times the start and a race, and watches memory over 50.", play_bench},
      mode{"frames", "SECONDS",
           "Measures the processor time of the garage, a still home menu and a race in real "
           "time.",
           play_frames},
      mode{"mix", "",
           "With --sound, plays the garage and a race in real time and says when each phase of "
           "the mix was heard.",
           play_mix},
      mode{"monkey", "N", "Takes N random actions, checking the game after each.", play_monkey},
      mode{"errand", "ACTION",
           "One action that saves (start, race, buy, sell, store, retrieve, repair, level, part, "
           "tune; check does none), printing the saved state before and after it.",
           play_errand},
      mode{"kill-test", "KILLS",
           "Kills errands at their writes and at random, and compares each restarted save with "
           "the states before and after.",
           play_kill_test},
  };
  return table;
}

}  // namespace kelvara::playtest
