#include "playtest/mode.h"

namespace kelvara::playtest {

json game_states() {
  return json::object();
}

}  // namespace kelvara::playtest
