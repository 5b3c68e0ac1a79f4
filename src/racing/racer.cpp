/*
 * Keeps a competitor's boats and runs, finding the slot for either through tables of member
 * pointers indexed by an enum's value. A whole run is stored by set_time_block, a bare drawn time
 * by generate_time_block, and get_time_block reads back the run that counts. Both qualifying
 * rounds lead to one shared slot for the better run, so the first round has to be stored before
 * the second is measured against it.
 */
#include "racing/racer.h"

#include <array>

#include "boat_model/boat_profile.h"

namespace kelvara {
namespace {

constexpr std::array class_boats{&racer::boat_profile_pwc, &racer::boat_profile_elm,
                                 &racer::boat_profile_pro, &racer::boat_profile_sx};

/// The run that counts at each `event_stage` before `finished`.
constexpr std::array stage_runs{
    &racer::time_block_test,          &racer::time_block_quick_race,
    &racer::time_block_rival_1,       &racer::time_block_rival_2,
    &racer::time_block_rival_3,       &racer::time_block_qualifiers,
    &racer::time_block_qualifiers,    &racer::time_block_elimination_1,
    &racer::time_block_elimination_2, &racer::time_block_elimination_3,
    &racer::time_block_elimination_4,
};

/// Null for a stage that is not raced.
time_block racer::*run_of(event_stage stage) {
  // The finished stage has the value 11, one past the last of the 11 entries, and so gives null.
  const auto index = static_cast<std::size_t>(stage);
  return index < stage_runs.size() ? stage_runs[index] : nullptr;
}

bool improves_on(const time_block& best, float finish_time, race_length length) {
  // A stored time of 0 means no run yet, so whatever comes first is taken.
  return best.finish_time(length) == 0 || finish_time < best.finish_time(length);
}

}  // namespace

racer::racer() : boat_profile(std::make_shared<kelvara::boat_profile>()) {}

racer racer::clone() const {
  racer copy;
  copy.avatar_profile = avatar_profile;
  for (const auto boat : class_boats) {
    if (this->*boat) {
      copy.*boat = (this->*boat)->clone();
    }
  }
  return copy;
}

void racer::load_boat_profile(boat_classification classification) {
  const auto index = static_cast<std::size_t>(classification);
  // A class without a boat leaves the working boat as it was. Otherwise the working boat is shared
  // with the class slot, not copied, so changes to one show in the other.
  if (index < class_boats.size() && this->*class_boats[index]) {
    boat_profile = this->*class_boats[index];
  }
  boat_profile->load_metadata();
}

time_block racer::get_time_block(event_stage stage, bool qualifier_current) const {
  if (stage == event_stage::qualifying_round_2 && qualifier_current) {
    return time_block_qualifier_2;
  }
  const auto run = run_of(stage);
  return run ? this->*run : time_block_test;
}

void racer::set_time_block(const time_block& run, event_stage stage, race_length length,
                           bool stopped) {
  // The second run goes to its own slot first and returns early, or the general store below would
  // overwrite the better run unconditionally.
  if (stage == event_stage::qualifying_round_2) {
    time_block_qualifier_2 = run;
    if (!stopped) {
      keep_better_qualifier(length);
    }
    return;
  }
  if (stage == event_stage::qualifying_round_1) {
    time_block_qualifier_1 = run;
  }
  if (const auto slot = run_of(stage)) {
    this->*slot = run;
  }
}

void racer::keep_better_qualifier(race_length length) {
  const time_block& first = time_block_qualifier_1;
  const time_block& second = time_block_qualifier_2;
  // When just one run has a red light, the other counts whatever its time. Otherwise the second
  // must be strictly faster: 9.80 against 9.80 keeps the first.
  if (first.is_red_light() != second.is_red_light()) {
    time_block_qualifiers = first.is_red_light() ? second : first;
  } else if (improves_on(time_block_qualifiers, second.finish_time(length), length)) {
    time_block_qualifiers = second;
  }
}

void racer::generate_time_block(event_stage stage, race_length length, float finish_time) {
  const auto slot = run_of(stage);
  if (!slot) {
    return;
  }
  // Both qualifying stages share this slot, so after a drawn 9.8 a drawn 10.1 changes nothing.
  if (slot == &racer::time_block_qualifiers && !improves_on(this->*slot, finish_time, length)) {
    return;
  }
  // A fresh block, or the dial-in and mode of an earlier race would judge this one.
  this->*slot = {};
  (this->*slot).set_finish_time(length, finish_time);
}

void racer::reset_time_blocks() {
  for (const auto slot : stage_runs) {
    (this->*slot).reset();
  }
  time_block_qualifier_1.reset();
  time_block_qualifier_2.reset();
}

}  // namespace kelvara
