#pragma once

#include <initializer_list>

#include "playtest/player/player.h"
#include "racing/time_block.h"

namespace kelvara::playtest {

/// Plays the career's menus, and hands each round to a `driver`. Every step starts and ends in the
/// garage, unless it says otherwise.
class campaigner {
 public:
  explicit campaigner(playtest::player& hands) : player_(hands) {}

  /// From the loading screen of a new save: buys the starter boat and races the tutorial.
  void start_out();
  /// Into the next bay, the first boat of a dealer's class such as "river_racer".
  void buy_boat(const std::string& dealer_class);
  /// Buys and fits the next pistons up.
  void upgrade();
  void repair();
  void claim_achievements();

  /// Enters the event at a pin, heads-up for the cheapest sponsor, and ends on its board.
  void enter(const std::string& pin);
  /// From a board to the next.
  time_block race_round();
  /// From the board of an event that is over.
  void return_to_garage();
  /// Enters an event and races it to its end.
  void race_event(const std::string& pin);
  /// Lets a quick race's prep time run out, which costs nothing but heat.
  void sit_one_out();

  int races = 0;

 private:
  void tap(std::initializer_list<const char*> controls);
  void dismiss_messages();
  void leave_results();
  /// After a tutorial race: answers the message that offers it again, if the race ended that way.
  bool offered_a_retry();
  void find_on_map(const std::string& pin);

  playtest::player& player_;
};

}  // namespace kelvara::playtest
