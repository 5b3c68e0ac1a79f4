// The monkey mode: random player actions drawn from the seed, with the game's promises checked
// after each one.

#include <deque>
#include <limits>
#include <map>
#include <numeric>
#include <set>

#include <fmt/format.h>

#include "boat_model/parts_catalogue.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "framework/game_manager.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/shop/part_trade.h"
#include "playtest/checks/invariants.h"
#include "playtest/driver/driver.h"
#include "playtest/mode.h"
#include "racing/race/race_manager.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"
#include "services/connections.h"
#include "simulation/boat/boat.h"

namespace kelvara::playtest {
namespace {

using engine::key;

/// How many of the last actions a failure lists, oldest first.
constexpr std::size_t remembered_actions = 12;
/// The longest wait, hold or race-key press, in seconds.
constexpr float longest_wait = 3;
constexpr float longest_hold = 1.5f;
constexpr float longest_press = 2.5f;
/// A drag moves at most this share of the screen each way.
constexpr float longest_drag = 0.4f;

constexpr std::array any_keys{key::escape, key::enter, key::space, key::tab,  key::backspace,
                              key::left,   key::right, key::up,    key::down, key::home,
                              key::end,    key::del,   key::a,     key::n,    key::w,
                              key::s,      key::q,     key::z};
constexpr std::array race_keys{key::space, key::space, key::space, key::left, key::right,
                               key::w,     key::s,     key::n,     key::up,   key::down};

/// Names, prices and nonsense that a player might type into a field.
constexpr std::array typed_texts{"BOAT",
                                 "Zoë's Spëed Wagon",
                                 "",
                                 "<b>bold</b>",
                                 "{} %s %n",
                                 "1234567890123456789012345678901234567890123456789012345678901234",
                                 "../../etc/passwd",
                                 "   ",
                                 "水上"};

enum class action { tap, drag, hold, key, type, wait, race_key };

struct weighted {
  action kind;
  int weight;
};

constexpr std::array menu_actions{weighted{action::tap, 60},    weighted{action::drag, 8},
                                  weighted{action::hold, 4},    weighted{action::key, 10},
                                  weighted{action::type, 6},    weighted{action::wait, 8},
                                  weighted{action::race_key, 4}};
constexpr std::array race_actions{weighted{action::tap, 25},     weighted{action::drag, 2},
                                  weighted{action::hold, 3},     weighted{action::key, 4},
                                  weighted{action::type, 1},     weighted{action::wait, 10},
                                  weighted{action::race_key, 55}};

/// The top bar's controls, which lead to the 2D menu's pages from every screen. Only one tap in
/// `top_bar_odds` may take one, or the monkey would spend most of its time in the shop.
constexpr std::array top_bar_controls{"wallet_cash", "wallet_gems", "wallet_chips",
                                      "store",       "home",        "settings",
                                      "chests",      "earn_gold",   "blue_chip"};
constexpr int top_bar_odds = 10;
/// One tap in this many goes to the control tapped least on its screen; the others are drawn at
/// random.
constexpr int curious_odds = 2;
/// The wait after each tap on the way back to a new screen, for its panels to come.
constexpr float return_settle_seconds = 0.5f;
/// The longest wait for a control on the way back to a screen.
constexpr float way_patience_seconds = 2;
/// More bays than a garage has.
constexpr int most_bays = 8;
/// After this many actions with no screen that it has not seen, the monkey goes home, and from
/// there back to a screen with a control that it has tapped fewer than `few_tries` times: a tap
/// that asks first (a kit to buy, a boat to sell) may take more than one to lead anywhere.
constexpr int restless_actions = 30;
constexpr int few_tries = 3;
/// How long the result of a round may take to come up once it is over.
constexpr float results_seconds = 12;
/// The answer that goes ahead with what a question asks.
constexpr std::string_view yes = "YES";

/// The price of the cheapest boat for cash at the dealer.
int cheapest_boat() {
  int cheapest = std::numeric_limits<int>::max();
  for (const boat_grouping& model : DataManager::instance->dealership_list) {
    for (const auto& build : model.profiles) {
      if (build->payout.cash > 0) {
        cheapest = std::min(cheapest, build->payout.cash);
      }
    }
  }
  return cheapest;
}

/// The player must be left a boat to race: the last one is sold only when its price buys another.
bool may_sell() {
  if (owned_boats().size() > 1) {
    return true;
  }
  const boat_profile& boat = current_profile();
  return !boat.is_empty &&
         zu::core->save->cash + static_cast<int>(boat.calculate_sale_price()) >= cheapest_boat();
}

bool racing() {
  const game_state state = GameManager::instance->game_state;
  return state == game_state::race || state == game_state::race_start;
}

/// A round that has not yet been staged: the fly-over, or the helm before the rope.
bool before_a_round() {
  const RaceManager& race = *RaceManager::instance;
  return racing() && !race.race_ended && race.boat_player != nullptr &&
         !race.boat_player->timekeep_drag->ready_phase;
}

/// The windows after a round (the result, the timeslip, the offer, the board of the next round)
/// come only by racing, so no way of taps from the garage leads back to them.
bool after_a_round() {
  return GameManager::instance->game_state == game_state::race_prep;
}

/// The price of the dearest tuning kit that the boat in the bay lacks; 0 when it lacks none.
int dearest_missing_kit() {
  const boat_profile& boat = current_profile();
  if (boat.is_empty) {
    return 0;
  }
  int dearest = 0;
  for (const auto& [name, bundle] : parts_catalogue::current().bundle_dictionary()) {
    if (bundle.category_id == "tuning" && !bundle.parts.empty() && !boat.purchased(name)) {
      dearest = std::max(dearest, cash_price(bundle.parts.front(), boat));
    }
  }
  return dearest;
}

bool short_of_cash() {
  return zu::core->save->cash < dearest_missing_kit();
}

class monkey {
 public:
  monkey(player& hands, json& report)
      : hands_(hands), report_(report), dice_(engine::random().next()) {}

  void play(long actions) {
    // The save is loaded once the home page can be left. With no actions, this alone checks a save
    // that is handed over.
    hands_.reach("play");
    hands_.patience = 0;
    guard_.emplace();
    check("loading");
    std::string was = screen_name();
    for (long done = 1; done <= actions; ++done) {
      act();
      check(fmt::format("action {}", done));
      const std::string seen = screen_name();
      const bool arrived = seen != was;
      if (!after_a_round() && screens_.insert(seen).second) {
        ways_[seen] = path_;
        leave(seen);
        since_new_ = 0;
      } else if (note(seen)) {
        since_new_ = 0;
      } else if (arrived && unchecked_.erase(seen) > 0) {
        leave(seen);
      } else if (++since_new_ >= restless_actions && !racing()) {
        go_home();
        if (short_of_cash() && !round_way_.empty() && dice_.range(0, 2) == 0) {
          go_race();
        } else {
          go_on_where_least_tried();
        }
        since_new_ = 0;
      }
      was = screen_name();
      report_["actions"] = done;
      report_["screens"] = screens_.size();
      report_["screen_names"] = screens_;
      report_["rounds_driven"] = rounds_driven_;
      report_["cash"] = zu::core->save->cash;
      ++where_[was];
      report_["where"] = where_;
    }
  }

 private:
  void act() {
    if (!racing()) {
      in_round_ = false;
    } else if (!std::exchange(in_round_, true) && before_a_round()) {
      // The shortest way is the surest.
      if (!path_.empty() && (round_way_.empty() || path_.size() < round_way_.size())) {
        round_way_ = path_;
      }
      if (short_of_cash()) {
        return race_to_win();
      }
    }
    const auto& table = racing() ? race_actions : menu_actions;
    int roll = dice_.range(0, std::accumulate(table.begin(), table.end(), 0,
                                              [](int sum, weighted w) { return sum + w.weight; }));
    action chosen = table.front().kind;
    for (const weighted& each : table) {
      if ((roll -= each.weight) < 0) {
        chosen = each.kind;
        break;
      }
    }
    switch (chosen) {
      case action::tap:
        return tap();
      case action::drag:
        return drag();
      case action::hold:
        return hold();
      case action::key:
        return press(dice_.pick(any_keys), 0);
      case action::type:
        return type();
      case action::wait:
        return wait(dice_.range(0.0f, longest_wait));
      case action::race_key:
        return press(dice_.pick(race_keys), dice_.range(0.0f, longest_press));
    }
  }

  std::optional<seen_control> random_control() {
    std::vector<seen_control> reachable = pressable_controls();
    std::erase_if(reachable, [](const seen_control& each) {
      return !each.point || (each.name == "sell" && !may_sell());
    });
    if (dice_.range(0, top_bar_odds) != 0) {
      std::vector<seen_control> below = reachable;
      std::erase_if(below, [](const seen_control& each) {
        return std::ranges::find(top_bar_controls, each.name) != top_bar_controls.end();
      });
      if (!below.empty()) {
        reachable = std::move(below);
      }
    }
    if (reachable.empty()) {
      return std::nullopt;
    }
    std::map<std::string, int>& tapped = taps_[screen_name()];
    for (const seen_control& each : reachable) {
      tapped.try_emplace(each.name, 0);
    }
    if (!std::exchange(curious_next_, false) && dice_.range(0, curious_odds) != 0) {
      return dice_.pick(reachable);
    }
    // A curious tap goes to the control tapped least on this screen.
    const int start = dice_.range(0, static_cast<int>(reachable.size()));
    std::size_t least = start;
    for (std::size_t i = 0; i < reachable.size(); ++i) {
      const std::size_t at = (start + i) % reachable.size();
      if (tapped[reachable[at].name] < tapped[reachable[least].name]) {
        least = at;
      }
    }
    return reachable[least];
  }

  void tap() {
    const std::optional<seen_control> target = random_control();
    if (!target) {
      return wait(player::frame_seconds);
    }
    remember("tap {}", target->description());
    const std::string screen = screen_name();
    ++taps_[screen][target->name];
    if (at_garage_home()) {
      path_.clear();
    }
    path_.push_back(target->name);
    const std::string asked_by = std::exchange(last_tap_, target->name);
    const std::string asked_on = std::exchange(last_tap_screen_, screen);
    const bool question = hands_.can_press(yes);
    hands_.tap(*target->point);
    if (!question || asked_by.empty() || asked_by == yes) {
      return;
    }
    if (target->name == yes) {
      go_on_after_yes(asked_by, screen);
    } else {
      // A question put aside leaves what asked it as good as untried.
      --taps_[asked_on][asked_by];
    }
  }

  /// A yes to a question, such as whether to buy the kit that a page needs, is followed by the tap
  /// that asked it once more, to go where the player meant to go.
  void go_on_after_yes(const std::string& asked_by, const std::string& screen) {
    hands_.wait(return_settle_seconds);
    if (screen_name() != screen || !hands_.can_press(asked_by) ||
        (asked_by == "sell" && !may_sell())) {
      return;
    }
    remember("tap {} again after yes", asked_by);
    ++taps_[screen][asked_by];
    path_.push_back(asked_by);
    last_tap_ = asked_by;
    hands_.tap(asked_by);
  }

  /// With too little cash for what the workshop sells, the player races the round with purpose:
  /// staged, launched on the green and shifted in time, as `driver` does.
  void race_to_win() {
    remember("race to win, with {} cash", zu::core->save->cash);
    try {
      driver{hands_}.race();
    } catch (const stuck& problem) {
      fail(problem.what());
    }
    ++rounds_driven_;
    // And it looks at its timeslip, as a player who raced for the pay does.
    const auto banner_up = [this] { return hands_.can_press("results_show"); };
    for (float waited = 0; !banner_up() && waited < results_seconds; waited += longest_wait) {
      hands_.wait(longest_wait);
    }
    if (banner_up()) {
      note(screen_name());
      remember("tap results_show");
      path_.push_back("results_show");
      hands_.tap("results_show");
      hands_.wait(return_settle_seconds);
    }
  }

  void drag() {
    const vec2 screen = engine::world::current().device.screen_size;
    const std::optional<seen_control> grip = random_control();
    const vec2 from =
        grip ? *grip->point : vec2{dice_.range(0.0f, screen.x), dice_.range(0.0f, screen.y)};
    const vec2 by =
        vec2{dice_.range(-1.0f, 1.0f), dice_.range(-1.0f, 1.0f)} * screen * longest_drag;
    remember("drag {} by {:.0f} {:.0f}", grip ? grip->description() : "the screen", by.x, by.y);
    hands_.drag(from, from + by);
  }

  void hold() {
    const std::optional<seen_control> target = random_control();
    if (!target) {
      return wait(player::frame_seconds);
    }
    const float seconds = dice_.range(0.0f, longest_hold);
    remember("hold {} for {:.2f} s", target->description(), seconds);
    hands_.hold(target->name);
    hands_.wait(seconds);
    // The control may have gone, but the finger is lifted where it went down.
    hands_.release(target->name);
  }

  void press(key code, float seconds) {
    remember("press {} for {:.2f} s", engine::key_name(code), seconds);
    hands_.key_down(code);
    hands_.wait(seconds);
    hands_.key_up(code);
  }

  void type() {
    if (!engine::input().wants_text) {
      return tap();
    }
    const std::string text = dice_.pick(typed_texts);
    remember("type \"{}\"", text);
    hands_.type(text);
  }

  void wait(float seconds) {
    remember("wait {:.2f} s", seconds);
    hands_.wait(seconds);
  }

  /// Back along the taps that last led into a round, to earn what the workshop asks.
  void go_race() {
    remember("go on to a round, with {} cash", zu::core->save->cash);
    path_.clear();
    follow(round_way_);
  }

  /// Whether a window after a round is new. Escaping from one would end the event before its next
  /// windows are seen: the way home is tried the next time that the window comes up.
  bool note(const std::string& seen) {
    if (!after_a_round() || !screens_.insert(seen).second) {
      return false;
    }
    ways_[seen] = path_;
    unchecked_.insert(seen);
    return true;
  }

  void go_home() {
    remember("go home from {}", screen_name());
    if (!find_way_home(hands_)) {
      fail(fmt::format("Escape does not lead home from {}", screen_name()));
    }
    check("the way home");
  }

  /// From a screen seen for the first time, escape must lead back to the garage within a few
  /// presses.
  void leave(const std::string& screen) {
    remember("leave {}", screen);
    if (!find_way_home(hands_)) {
      fail(fmt::format("Escape does not lead home from {}", screen));
    }
    check("the way home");
    // Then back along the taps that led there, to go on from the new screen.
    follow(std::exchange(path_, {}));
  }

  /// From the garage, one of the screens seen before that still has a control seldom tapped,
  /// drawn at random among those reached by a way of taps.
  void go_on_where_least_tried() {
    if (!at_garage_home()) {
      return;
    }
    // Screens with a control never tapped come first.
    std::vector<const std::string*> untried;
    for (const int tries : {1, few_tries}) {
      for (const auto& [screen, way] : ways_) {
        const auto found = taps_.find(screen);
        if (!way.empty() && found != taps_.end() &&
            std::ranges::any_of(found->second,
                                [tries](const auto& control) { return control.second < tries; })) {
          untried.push_back(&screen);
        }
      }
      if (!untried.empty()) {
        break;
      }
    }
    if (untried.empty()) {
      return;
    }
    const std::string* chosen = dice_.pick(untried);
    remember("go on to {}", *chosen);
    path_.clear();
    // Most ways start at the boat in the bay: an empty bay would lead to the dealer instead.
    for (int bay = 0; bay < most_bays && current_profile().is_empty && !owned_boats().empty() &&
                      hands_.can_press("next_bay");
         ++bay) {
      hands_.tap("next_bay");
      hands_.wait(return_settle_seconds);
    }
    follow(ways_.at(*chosen));
    // What it came for: a control seldom tapped there.
    if (screen_name() == *chosen) {
      curious_next_ = true;
      tap();
    }
  }

  /// Taps along a way from the garage, as far as its controls can be pressed. A control may take a
  /// moment to come, as a page eases in.
  void follow(const std::vector<std::string>& way) {
    for (const std::string& control : way) {
      // A question asked on the first way (a kit to buy) may not be asked again.
      if (control == yes && !hands_.can_press(control)) {
        continue;
      }
      for (float waited = 0; !hands_.can_press(control) && waited < way_patience_seconds;
           waited += return_settle_seconds) {
        hands_.wait(return_settle_seconds);
      }
      if (!hands_.can_press(control) || (control == "sell" && !may_sell())) {
        break;
      }
      remember("tap {} again", control);
      hands_.tap(control);
      path_.push_back(control);
      hands_.wait(return_settle_seconds);
    }
    check("the way back");
  }

  void check(const std::string& after) {
    if (const std::optional<std::string> fault = guard_->broken()) {
      fail(fmt::format("After {}: {}", after, *fault));
    }
  }

  [[noreturn]] void fail(const std::string& problem) {
    std::string story = problem + "\nThe last actions:";
    for (const std::string& each : recent_) {
      story += "\n  " + each;
    }
    throw stuck{story};
  }

  template <typename... Args>
  void remember(fmt::format_string<Args...> format, Args&&... args) {
    recent_.push_back(
        fmt::format("{}: {}", screen_name(), fmt::format(format, std::forward<Args>(args)...)));
    if (recent_.size() > remembered_actions) {
      recent_.pop_front();
    }
  }

  player& hands_;
  json& report_;
  engine::random_source dice_;
  std::optional<invariants> guard_;
  std::set<std::string> screens_;
  std::map<std::string, int> where_;
  int since_new_ = 0;
  /// Screens first seen after a round, whose way home is still to be tried.
  std::set<std::string> unchecked_;
  /// Whether the current round has begun, with the fly-over.
  bool in_round_ = false;
  int rounds_driven_ = 0;
  /// The taps from the garage that led into a round.
  std::vector<std::string> round_way_;
  std::string last_tap_;
  std::string last_tap_screen_;
  /// Whether the next tap goes to the control tapped least.
  bool curious_next_ = false;
  /// How often each control was tapped, by screen; those seen and never tapped count 0.
  std::map<std::string, std::map<std::string, int>> taps_;
  /// The controls tapped since the garage was last home.
  std::vector<std::string> path_;
  /// For each screen seen, the taps from the garage that first led there.
  std::map<std::string, std::vector<std::string>> ways_;
  std::deque<std::string> recent_;
};

}  // namespace

void play_monkey(trial& run) {
  const std::optional<int> actions = engine::parse_int(run.arguments.front());
  if (!actions || *actions < 0) {
    throw std::invalid_argument("monkey takes a number of actions.");
  }
  run.report["actions"] = 0;
  run.report["screens"] = 0;
  // Online, the clock runs in real time only while the server or a room has something to answer:
  // the taps themselves need not wait.
  run.player.in_real_time = [] { return engine::the<services::connections>().busy(); };
  monkey{run.player, run.report}.play(*actions);
}

}  // namespace kelvara::playtest
