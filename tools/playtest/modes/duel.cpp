// One side of a two-player race, played through the lobby's own buttons.
//
//   kelvara-playtest --server HOST:PORT duel host -        prints {"code":"1234"}, then races
//   kelvara-playtest --server HOST:PORT duel join 1234     joins that room and races
//   kelvara-playtest --server HOST:PORT duel public FILTER public matchmaking: unranked, ranked
//                                                          or licence (unranked, own licence only)
//
// The host reads its room's code off the waiting page, as a player would, and prints it at once,
// so that a script can hand it to the joiner. A host given a code instead of "-" fails unless the
// page shows that code (the code is drawn from the game's random source, so `--seed` fixes it).
//
// Each side prints {"phase":...} as it reaches the lobby, staging, the countdown and the run, so
// that a script can kill the other side or the server at a chosen moment. A match that ends
// without a result (the rival or the server gone) is no failure as long as the game says so and
// lands on a screen that works. Either way the side then races one offline quick race, to show
// that the game plays on.
//
// --boat picks the side's boat (stock, full, or a class's build such as SX-full); --forge makes
// the side a cheat whose published run is rewritten on its way to the room.

#include <cstdlib>
#include <filesystem>
#include <set>

#include "boat_model/boat_profile.h"
#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "framework/game_manager.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "online/match/zu_photon.h"
#include "online/zu_mobile.h"
#include "playtest/cheats/forged_rooms.h"
#include "playtest/driver/campaigner.h"
#include "playtest/driver/driver.h"
#include "playtest/mode.h"
#include "racing/race/race_manager.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/data_manager.h"
#include "services/connections.h"
#include "simulation/boat/boat.h"

namespace kelvara::playtest {
namespace {

/// Real seconds to wait for the other side's run once this one has finished.
constexpr float rival_patience = 120;
/// Real seconds that a host waits for its rival to join.
constexpr float join_patience = 170;
/// Seconds for a result, or for the game to bring the player back from a broken match.
constexpr float settle_patience = 90;
constexpr float glance_seconds = 0.5f;

bool is_code(const std::string& text) {
  return text.size() == 4 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

RaceManager& race() {
  return *RaceManager::instance;
}

game_state state() {
  return GameManager::instance->game_state;
}

services::room_client* rooms() {
  return engine::the<services::connections>().rooms.get();
}

/// Milliseconds on the server's clock as this side knows it, and on the machine's own clock.
struct moment {
  double shared_ms = 0;
  double local_ms = 0;
};

moment now() {
  using milliseconds = std::chrono::duration<double, std::milli>;
  const double local =
      duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  const services::room_client* link = rooms();
  const double shared =
      link != nullptr && link->is_connected() ? static_cast<double>(link->server_timestamp()) : 0;
  return {shared, local};
}

/// Where pictures of the match go, from the environment's KELVARA_DUEL_SHOTS; empty for none.
/// They are drawn only with --render.
std::string shots_folder() {
  const char* folder = std::getenv("KELVARA_DUEL_SHOTS");
  return folder != nullptr ? folder : "";
}

/// A picture of the screen as it is now, without waiting: the race goes on in real time.
void snap(const std::string& name) {
  const engine::device& device = engine::world::current().device;
  if (!shots_folder().empty() && device.draws) {
    std::filesystem::create_directories(shots_folder());
    device.capture_screen(shots_folder() + "/" + name + ".png");
  }
}

/// Seconds into the run at which the race is pictured, the rival's boat beside this one.
constexpr double run_shot_seconds = 2.5;
/// Seconds between the pictures of the other camera views, and how many are taken.
constexpr double camera_shot_spacing = 0.8;
constexpr int camera_shots = 3;

/// Prints each step of the match once, as this side reaches it, and notes when its tree turns
/// green.
class phase_log {
 public:
  void look() {
    const RaceManager& match = race();
    const bool in_race = match.networked && match.race_started && !match.race_ended &&
                         state() == game_state::race_start;
    const timekeep_drag& timing = *match.boat_player->timekeep_drag;
    if (rooms() != nullptr && rooms()->in_room()) {
      reach("lobby");
    }
    if (in_race) {
      reach("staging");
    }
    if (in_race && timing.ready_phase) {
      reach("countdown");
    }
    if (in_race && timing.race_time > 0) {
      reach("run");
    }
    if (in_race && run_pictured_ && !shots_folder().empty()) {
      picture_other_cameras(timing.race_time);
    }
    if (in_race && timing.race_time > run_shot_seconds && !run_pictured_) {
      run_pictured_ = true;
      snap("race_run");
      // Where the rival's boat is, as this side draws it, against this side's own.
      const vec3 own = match.boat_player->object().position();
      const vec3 rival = match.boat_rival->object().position();
      run_view_ = json{{"own", {own.x, own.y, own.z}},
                       {"rival", {rival.x, rival.y, rival.z}},
                       {"rival_visible", match.boat_rival->object().active_in_hierarchy()},
                       {"sky", game_states()["sky"]}};
    }
    const bool counting = in_race && timing.ready_phase && timing.countdown_time > 0;
    if (was_counting_ && !counting && in_race && !green_) {
      // The tree turned green during the last step: take back what the step ran past it.
      const moment at = now();
      const double overshoot_ms = -static_cast<double>(timing.countdown_time) * 1000;
      green_ = moment{at.shared_ms - overshoot_ms, at.local_ms - overshoot_ms};
    }
    was_counting_ = counting;
  }

  const std::optional<moment>& green() const { return green_; }
  const json& run_view() const { return run_view_; }

 private:
  void reach(const std::string& phase) {
    if (seen_.insert(phase).second) {
      print_line(json{{"phase", phase}});
    }
  }

  /// After the first picture of the run, the camera button is pressed and each next view
  /// pictured in turn, for a view that shows the rival's boat as well as this one.
  void picture_other_cameras(float race_time) {
    const double since = race_time - run_shot_seconds;
    const int view = static_cast<int>(since / camera_shot_spacing) + 1;
    const double within = since - (view - 1) * camera_shot_spacing;
    if (view > camera_shots) {
      return;
    }
    if (within < camera_shot_spacing / 4 && !camera_pressed_) {
      engine::input().push(engine::key_event{engine::key::v, true});
      camera_pressed_ = true;
    } else if (within >= camera_shot_spacing / 4 && camera_pressed_ && !camera_released_) {
      engine::input().push(engine::key_event{engine::key::v, false});
      camera_released_ = true;
    } else if (within >= camera_shot_spacing * 3 / 4 && camera_released_) {
      snap(fmt::format("race_run_camera_{}", view));
      camera_pressed_ = camera_released_ = false;
    }
  }

  std::set<std::string> seen_;
  bool camera_pressed_ = false;
  bool camera_released_ = false;
  bool was_counting_ = false;
  bool run_pictured_ = false;
  json run_view_;
  std::optional<moment> green_;
};

/// The lobby is back on one of its choosing pages: the match was given up before its race.
bool lobby_gave_up() {
  const menu_state page = ui_hud::instance->menu_state;
  return page == menu_state::multiplayer_main || page == menu_state::multiplayer_modes ||
         page == menu_state::multiplayer_public || page == menu_state::multiplayer_private;
}

/// The code on the private waiting page, read off the screen once it shows; empty when the lobby
/// gives up instead (the room could not be made).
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
  actor.until([&] { return found() || lobby_gave_up(); }, "the room's code", join_patience);
  return code;
}

/// The first model of a drag class that the dealer sells, as sold and as fully built.
const boat_grouping* first_model_of(std::string_view abbreviation) {
  for (const boat_grouping& model : DataManager::instance->dealership_list) {
    if (traits_of(model.profiles.front()->classification).abbreviation == abbreviation) {
      return &model;
    }
  }
  return nullptr;
}

/// Puts the side in the boat that `wanted` names: "stock" (the boat that a new player buys, as
/// it is), "full" (the same model fully built), or a class and a build ("SX-full").
void choose_boat(const std::string& wanted) {
  boat_profile& bought = *GameManager::instance->current_boat->profile;
  const std::size_t dash = wanted.find('-');
  const std::string build = dash == std::string::npos ? wanted : wanted.substr(dash + 1);
  const std::string kind = dash == std::string::npos
                               ? std::string{traits_of(bought.classification).abbreviation}
                               : wanted.substr(0, dash);
  const boat_grouping* model = first_model_of(kind);
  if (model == nullptr || (build != "stock" && build != "full")) {
    throw std::invalid_argument(
        "A duel's boat is stock or full, or CLASS-stock or CLASS-full (PWC, ELM, PRO, SX)");
  }
  if (wanted == "stock") {
    return;
  }
  const boat_profile& chosen =
      build == "stock" ? *model->profiles.front() : *model->profiles.back();
  GameManager::instance->current_boat->load_profile(chosen.clone());
}

/// The largest gap, over the beams of the run, between the rival's published run and their boat
/// as this side's beams saw it.
float seen_gap(const time_block& published, const time_block& seen, race_length length) {
  float gap = 0;
  for (float time_block::*const time :
       {&time_block::time_60, &time_block::time_660,
        length == race_length::drag_1000 ? &time_block::time_1000 : &time_block::time_1320}) {
    gap = std::max(gap, std::abs(published.*time - seen.*time));
  }
  return gap;
}

void open_lobby(player& actor, const char* match_button) {
  for (const char* control : {"race", "mode_two_players", match_button}) {
    actor.tap(control);
  }
}

void host(player& actor, const std::string& wanted) {
  open_lobby(actor, "match_private");
  actor.tap("host");
  const std::string code = shown_code(actor);
  if (code.empty()) {
    return;
  }
  print_line(json{{"code", code}});
  actor.wait(glance_seconds);
  snap("waiting_private");
  if (wanted != "-" && code != wanted) {
    throw stuck{fmt::format("The room's code is {}, not {}", code, wanted)};
  }
}

void join(player& actor, const std::string& code) {
  open_lobby(actor, "match_private");
  actor.tap("passcode");
  actor.type(code);
  actor.tap("join");
}

/// Sets the public page's two switches as `filter` asks, then searches.
void matchmake(player& actor, const std::string& filter) {
  if (filter != "unranked" && filter != "ranked" && filter != "licence") {
    throw std::invalid_argument("A public match is unranked, ranked or licence");
  }
  open_lobby(actor, "match_public");
  const zu_photon& photon = *zu::core->mobile->photon;
  if ((filter == "ranked") == !photon.is_ranked) {
    actor.tap("unranked");
  }
  if ((filter == "licence") == (photon.match_license == zu_photon::ANY_LICENSE)) {
    actor.tap("any_license");
  }
  if (photon.is_ranked != (filter == "ranked") ||
      (photon.match_license == zu_photon::ANY_LICENSE) == (filter == "licence")) {
    throw stuck{"The public page's switches did not take"};
  }
  actor.tap("matchmake");
  if (!shots_folder().empty()) {
    actor.until([] { return ui_hud::instance->menu_state != menu_state::multiplayer_connecting; },
                "the search's answer", join_patience);
    if (ui_hud::instance->menu_state == menu_state::multiplayer_waiting) {
      actor.wait(glance_seconds);
      snap("waiting_public");
    }
  }
}

/// Whether the match reached its race, rather than being given up in the lobby.
bool reach_the_race(player& actor) {
  actor.until([] { return race().networked || lobby_gave_up(); }, "the race or the lobby's answer",
              join_patience);
  return race().networked;
}

void dismiss_messages(player& actor) {
  while (actor.can_press("ok")) {
    actor.tap("ok");
    actor.wait(glance_seconds);
  }
}

/// Back in the garage from wherever a match left the player.
void back_to_garage(player& actor) {
  for (int presses = 0; !actor.can_press("race"); ++presses) {
    if (presses > 20) {
      throw stuck{"The game never came back to the garage"};
    }
    dismiss_messages(actor);
    if (actor.can_press("results_show")) {
      actor.tap("results_show");
    } else if (actor.can_press("results_continue")) {
      actor.tap("results_continue");
    } else if (actor.can_press("event_return")) {
      actor.tap("event_return");
    } else if (actor.can_press("back")) {
      actor.tap("back");
    }
    actor.wait(2 * glance_seconds);
  }
  dismiss_messages(actor);
}

/// One offline quick race from the garage, raced to its result and back. A run may still end in
/// a disqualification (an engine can let go on any race): the race working is what counts.
json race_offline(player& actor) {
  for (const char* control : {"home", "quick_race"}) {
    actor.tap(control);
  }
  const time_block run = driver{actor}.race();
  if (race().networked) {
    throw stuck{"The quick race after the match was still a two-player race"};
  }
  back_to_garage(actor);
  return {{"s", run.finish_time(race().race_length)},
          {"disqualified", run.disqualified},
          {"result", static_cast<int>(race().last_round.outcome)}};
}

}  // namespace

void play_duel(trial& run) {
  player& actor = run.player;
  const std::string& side = run.arguments.at(0);
  const std::string& code = run.arguments.at(1);
  if (side != "host" && side != "join" && side != "public") {
    throw std::invalid_argument("Usage: duel host CODE|-, duel join CODE or duel public FILTER");
  }
  // Real time only while the rooms are reached or awaited, so that the rest runs as fast as it
  // can. A connection on its way is not yet busy, but the lobby's limits count real seconds.
  actor.in_real_time = [] {
    const menu_state page = ui_hud::instance->menu_state;
    return engine::the<services::connections>().busy() ||
           page == menu_state::multiplayer_connecting || page == menu_state::multiplayer_waiting;
  };
  actor.patience = join_patience;
  phase_log phases;
  actor.after_step = [&phases](std::chrono::nanoseconds) { phases.look(); };

  campaigner rookie{actor};
  rookie.start_out();
  choose_boat(run.boat);
  run.report["boat"] = GameManager::instance->current_boat->profile->get_name();
  // A cheat's game: the same game, but its run is rewritten on the way to the room.
  if (const forgery lie = forgery_named(run.forge); lie != forgery::none) {
    services::connections& links = engine::the<services::connections>();
    if (!links.rooms) {
      throw std::invalid_argument("A forged run needs --server");
    }
    links.rooms = std::make_unique<forged_rooms>(std::move(links.rooms), lie);
  }

  if (side == "host") {
    host(actor, code);
  } else if (side == "join") {
    join(actor, code);
  } else {
    matchmake(actor, code);
  }

  RaceManager& match = race();
  bool finished = false;
  // The match may still be given up before the player reaches the helm.
  const auto helm_or_garage = [&actor] {
    return (state() == game_state::race_start && race().networked) ||
           actor.can_press("skip_intro") || state() == game_state::garage;
  };
  bool at_the_helm = false;
  if (reach_the_race(actor)) {
    actor.until(helm_or_garage, "the helm", settle_patience);
    at_the_helm = state() != game_state::garage;
  }
  if (at_the_helm) {
    driver{actor}.race();
    // The rival's run, or the game giving the match up and taking the player back to the garage.
    actor.until([&match] { return match.network_race_ended || state() == game_state::garage; },
                "the rival's run", rival_patience);
    // The round is judged once the race hands over to its results, or not at all if it was
    // given up.
    actor.until([&] { return actor.can_press("results_show") || state() == game_state::garage; },
                "the result", settle_patience);
    finished = actor.can_press("results_show");
    if (finished) {
      const round_result& round = match.last_round;
      run.report["won"] = round.player_run.won_round;
      run.report["own_s"] = round.player_run.finish_time(match.race_length);
      run.report["rival_s"] = round.rival_run.finish_time(match.race_length);
      run.report["own_reaction_s"] = round.player_run.time_0;
      run.report["rival_reaction_s"] = round.rival_run.time_0;
      run.report["rival_name"] = match.remote_username;
      const time_block& seen = zu::core->mobile->photon->rival_run_seen;
      run.report["rival_seen_s"] = seen.finish_time(match.race_length);
      run.report["rival_seen_gap_s"] = seen_gap(round.rival_run, seen, match.race_length);
      actor.tap("results_show");
      actor.wait(2 * glance_seconds);
      snap("results");
    }
  }
  run.report["finished"] = finished;
  run.report["run_view"] = phases.run_view();
  if (const std::optional<moment> green = phases.green()) {
    run.report["green_ms"] = green->shared_ms;
    run.report["green_local_ms"] = green->local_ms;
  }
  if (!finished) {
    // What the game told the player about the match it gave up, message by message.
    actor.until([&actor] { return actor.can_press("ok"); }, "a word on the match", settle_patience);
    actor.wait(glance_seconds);
    snap("match_ended");
    json told = json::array();
    while (actor.can_press("ok")) {
      for (const std::string& text : visible_texts()) {
        told.push_back(text);
      }
      actor.tap("ok");
      actor.wait(glance_seconds);
    }
    run.report["message"] = told;
  }
  actor.after_step = nullptr;

  back_to_garage(actor);
  run.report["offline"] = race_offline(actor);
}

}  // namespace kelvara::playtest
