/*
 * Holds the wording for each race result in one constant table and hands out a row by reference.
 * The numeric value of the `result_type` is the row index, so the rows must stay in the order of
 * that enum. A row that stops early leaves its remaining parts as empty views.
 */
#include "racing/events/result_texts.h"

#include <array>

namespace kelvara {
namespace {

/// By `result_type`.
constexpr std::array<result_texts, 15> texts{{
    {"DISQUALIFIED", "FORFEIT", "Disqualified by forfeit"},
    {"DISQUALIFIED", "RED LIGHT", "Disqualified by red light", "", "screen_beam",
     "Only cross this line when the timer hits 0! Time your launch carefully..."},
    {"DISQUALIFIED", "RACE TIMEOUT", "Disqualified by race timeout", "", "icon_x",
     "You spent too long clearing the course!."},
    {"DISQUALIFIED", "PREP TIMEOUT", "Disqualified by prep timeout", "", "icon_x",
     "You spent too long getting ready! Pull your boat up to the rope to start the race."},
    {"DISQUALIFIED", "PLACEMENT DQ", "Disqualified by placement"},
    {"OUT OF BOUNDS", "OUT OF BOUNDS", "Disqualified by out-of-bounds", "", "icon_x",
     "Use the steering wheel to stay in-bounds!"},
    {"WIPEOUT", "WIPEOUT", "Disqualified by wipeout"},
    {"ENGINE FAILURE", "ENGINE FAILURE", "Disqualified by engine failure", "crash_1"},
    {"DISQUALIFIED", "BREAKOUT", "Disqualified by breakout", "", "icon_timer",
     "You broke out of the dial-in time! Retune or sandbag your run to go slower."},
    {"YOU LOST!", "YOU LOST!", "Lost the round"},
    {"YOU WON!", "YOU WON!", "Won the round", "win_race"},
    {"", "RIVAL DEFEATED", "Event Completed"},
    {"", "3RD PLACE", "Placed Third", "win_race"},
    {"", "2ND PLACE", "Placed Second", "win_race"},
    {"", "1ST PLACE", "Placed First", "win_race"},
}};

}  // namespace

// The table lives as long as the program, so callers may keep the reference.
const result_texts& result_texts::of(result_type result) {
  // A value of 7 picks the "ENGINE FAILURE" row. `at` throws for a value beyond the fifteen rows
  // instead of reading past them.
  return texts.at(static_cast<std::size_t>(result));
}

}  // namespace kelvara
