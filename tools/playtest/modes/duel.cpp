// One side of a private two-player race, played through the lobby's own buttons.
//
//   kelvara-playtest --server HOST:PORT duel host -        prints {"code":"1234"}, then races
//   kelvara-playtest --server HOST:PORT duel join 1234     joins that room and races
//
// The host reads its room's code off the waiting page, as a player would, and prints it at once,
// so that a script can hand it to the joiner. A host given a code instead of "-" fails unless the
// page shows that code (the code is drawn from the game's random source, so `--seed` fixes it).

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "playtest/driver/campaigner.h"
#include "playtest/driver/driver.h"
#include "playtest/mode.h"
#include "racing/race/race_manager.h"
#include "racing/timing/timekeep_drag.h"
#include "services/connections.h"
#include "simulation/boat/boat.h"

namespace kelvara::playtest {
namespace {

/// Real seconds to wait for the other side's run once this one has finished.
constexpr float rival_patience = 120;
/// Real seconds that a host waits for its rival to join.
constexpr float join_patience = 170;

bool is_code(const std::string& text) {
  return text.size() == 4 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// The code on the private waiting page, read off the screen once it shows.
std::string shown_code(player& actor) {
  std::string code;
  const auto found = [&code] {
    const std::vector<std::string> texts = visible_texts();
    if (std::ranges::find(texts, "YOUR ROOM CODE") == texts.end()) {
      return false;
    }
    const auto shown = std::ranges::find_if(texts, is_code);
    code = shown != texts.end() ? *shown : std::string{};
    return !code.empty();
  };
  actor.until(found, "the room's code", join_patience);
  return code;
}

void open_private_page(player& actor) {
  campaigner rookie{actor};
  rookie.start_out();
  for (const char* control : {"race", "mode_two_players", "match_private"}) {
    actor.tap(control);
  }
}

void host(player& actor, const std::string& wanted) {
  actor.tap("host");
  const std::string code = shown_code(actor);
  print_line(json{{"code", code}});
  if (wanted != "-" && code != wanted) {
    throw stuck{fmt::format("The room's code is {}, not {}", code, wanted)};
  }
}

void join(player& actor, const std::string& code) {
  actor.tap("passcode");
  actor.type(code);
  actor.tap("join");
}

}  // namespace

void play_duel(trial& run) {
  player& actor = run.player;
  const std::string& side = run.arguments.at(0);
  const std::string& code = run.arguments.at(1);
  if (side != "host" && side != "join") {
    throw std::invalid_argument("Usage: duel host CODE|-, or duel join CODE");
  }
  // Real time only while the rooms are reached, so that the rest runs as fast as it can.
  actor.in_real_time = [] { return engine::the<services::connections>().busy(); };
  actor.patience = join_patience;

  open_private_page(actor);
  if (side == "host") {
    host(actor, code);
  } else {
    join(actor, code);
  }

  const time_block own = driver{actor}.race();
  RaceManager& race = *RaceManager::instance;
  actor.until([&race] { return race.network_race_ended; }, "the rival's run", rival_patience);
  const time_block& rival = race.boat_rival->timekeep_drag->time_block;
  run.report["won"] = own.won_round;
  run.report["own_s"] = own.finish_time(race.race_length);
  run.report["rival_s"] = rival.finish_time(race.race_length);
}

}  // namespace kelvara::playtest
