#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boat_model/license_type.h"
#include "engine/core/event.h"
#include "racing/events/race_event.h"
#include "racing/events/sponsor_payout.h"
#include "racing/events/tournament.h"
#include "racing/map/metadata_map_region.h"

namespace kelvara {

struct license;
class save_step;
enum class payout_type;

/// How the last round went, once it has been decided.
struct round_result {
  time_block player_run;
  time_block rival_run;
  std::string rival_name{};
  /// What happened on the water.
  result_type outcome = result_type::round_lost;
  /// The same, unless the round also earned a placing.
  result_type result = result_type::round_lost;
  race_event_payout prize{};
  /// Whether it won a star or a licence, once it is settled.
  bool promoted = false;
  bool settled = true;
};

/// The half of `RaceManager` that lies off the water: where events stand, who is in them, what they
/// cost and pay, and how one round leads to the next.
class race_career {
 public:
  static inline race_career* current = nullptr;

  race_career();
  ~race_career();
  race_career(const race_career&) = delete;
  race_career& operator=(const race_career&) = delete;

  /// Gives each region its racers, which the boat store must have made up by now.
  void load_regions();

  // The map.
  /// Draws new events for the current licence.
  void generate_events();
  /// Puts the current licence's events on the map.
  void load_license();

  // Ways into an event. All but the first go straight to the home strip.
  void choose_location(Location& location);
  void toggle_quick_race();
  void toggle_practice();
  void toggle_tutorial();
  void toggle_license_test(const kelvara::license& permit);
  void NETWORK_start_match();
  /// Every way out of an event passes through here.
  void leave_event();

  /// Also sets the index, which depends on the length.
  void set_race_distance(kelvara::race_length length);
  /// A tier's prizes and fees for the current boat and mode.
  sponsor_payout price(const sponsor_payout& tier) const;
  /// Makes a priced tier current, if its entry fee can be paid.
  bool enter_with(const sponsor_payout& tier);

  // Rounds.
  /// Draws the lanes and the field.
  void event_prep();
  /// Decides a round and shows its timeslips. `rival_model_time` is the elapsed time that the
  /// computer was set to run, around which the racers off the strip are drawn.
  void event_next(time_block player_run, time_block rival_run, result_type result,
                  float rival_model_time);
  /// Pays for the last round and saves all that it earned, as soon as it is decided. Only the
  /// first call counts.
  void settle_result();
  /// Lets the bars and counters catch up with what the round paid.
  static void show_settlement();
  /// Takes the player back to the event that the game was closed in the middle of, at the board
  /// of its next round; false when there is none to go on with.
  bool resume_event();

  /// Such as "Heads Up (OEM)- Points Event".
  std::string event_class() const;
  std::string_view event_status() const;
  bool eliminated() const;
  std::string name_of(const racer& who) const;

  std::vector<metadata_map_region> regions;
  Location home_location;
  Location* current_location = &home_location;
  /// Held here as well as at its location, so that redrawing the map never replaces it.
  std::shared_ptr<race_event> current_event = std::make_shared<race_event>(event_type::home);

  kelvara::race_mode race_mode = race_mode::drag_heads_up;
  kelvara::race_length race_length = race_length::drag_quarter;
  float index_current = 0;
  bool networked = false;
  /// In a two-player race: this player made the room. Both games judge the round with the
  /// host's run first, so that they crown the same run even on equal times.
  bool hosts_match = false;
  bool tutorial_level = false;
  /// The last race was run in the tutorial's boat on loan, not in the player's own.
  bool raced_on_loan = false;
  /// The licence under test, and the quarter-mile time that earns it.
  license_type tested_license = license_type::drag_PWC_unlimited;
  float license_time_current = 0;

  /// The free tier comes first.
  std::vector<sponsor_payout> sponsor_payouts = sponsor_payout::load_tiers();
  sponsor_payout current_sponsor = sponsor_payouts.front();

  racer racer_player;
  /// The opponent of the coming round; never null.
  racer* racer_rival = &nobody_;
  /// The other player's name in a two-player race.
  std::string remote_username;
  /// Offline; the opponent has the other lane.
  direction player_lane = direction::west;
  kelvara::tournament tournament;
  round_result last_round;

  // For the strip, which sets the scene around the results.
  engine::event<> EVENT_result_paid;
  engine::event<> EVENT_results_left;
  engine::event<> EVENT_event_left;
  /// Banknotes a second; zero stops them.
  engine::event<float> EVENT_money_rain;

 private:
  /// Without a length, the last one chosen stands.
  void start_home_event(event_type type, std::optional<kelvara::race_length> length =
                                             kelvara::race_length::drag_quarter);
  bool require_boat() const;
  void store_runs(float rival_model_time);
  result_type placing() const;
  void pay_prize();
  void save_settlement();
  /// Takes an entry fee that is already affordable; false, and told, when the round could not be
  /// saved.
  bool pay_entry(int amount, payout_type currency);
  /// Lands the settlement of a round, giving up the room kept for it when the disk is full.
  void land_settlement(save_step& step);
  bool promote();
  void log_results() const;
  /// Writes the event with the round's settlement while rounds are still to come, and removes it
  /// once it is over.
  void save_running_event();
  bool running_after_this_round() const;

  racer nobody_;
  /// What the player paid to enter the current event.
  int entry_fee_ = 0;
  payout_type entry_currency_{};
  /// The other racers of an event taken up again after a restart, in place of the region's own.
  std::deque<racer> resumed_field_;
};

}  // namespace kelvara
