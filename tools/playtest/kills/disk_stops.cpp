#include "playtest/kills/disk_stops.h"

#include <csignal>
#include <iostream>
#include <string_view>

#include <unistd.h>

#include "playtest/mode.h"

namespace kelvara::playtest::disk_stops {
namespace {

bool armed = false;
int kill_at = 0;
int count = 0;

}  // namespace

void arm(int stop) {
  armed = true;
  kill_at = stop;
  count = 0;
}

void disarm() {
  armed = false;
}

}  // namespace kelvara::playtest::disk_stops

namespace kelvara::engine {

// The save folder of the play-tester's build calls this before each operation on the disk.
void disk_stop(std::string_view operation, std::string_view name) {
  using namespace playtest::disk_stops;
  if (!armed) {
    return;
  }
  ++count;
  playtest::print_line({{"stop", count}, {"op", operation}, {"file", name}});
  std::cout.flush();
  if (count == kill_at) {
    ::kill(::getpid(), SIGKILL);
  }
}

}  // namespace kelvara::engine
