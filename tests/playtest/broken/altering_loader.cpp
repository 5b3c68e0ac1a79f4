// A broken loader for the mutator to catch: every boat it reads comes back with half its hull
// health and another name, although its file was sound. Linked only into the mutator's own test,
// in place of the loader's calls to the decoder.

#include "saves/records/boat_record.h"

using kelvara::boat_profile;
using kelvara::byte_view;

// The decoder as the game has it, and the wrapper that the test build links in its place.
extern "C" std::optional<boat_profile>
__real__ZN7kelvara11decode_boatESt4spanIKhLm18446744073709551615EE(byte_view data);

extern "C" std::optional<boat_profile>
__wrap__ZN7kelvara11decode_boatESt4spanIKhLm18446744073709551615EE(byte_view data) {
  auto boat = __real__ZN7kelvara11decode_boatESt4spanIKhLm18446744073709551615EE(data);
  if (boat) {
    boat->health_hull /= 2;
    boat->name += " II";
  }
  return boat;
}
