/*
 * Turns a time in UTC milliseconds into the show's week: its Monday, its number, its entry file
 * name and whether entries or votes are taken. The rest is worked out from the same Monday-based
 * week, so all times of one week share one number and one file name. No state is kept.
 */
#include "server/calendar.h"

#include <chrono>

#include <fmt/format.h>

namespace kelvara::server::calendar {
namespace {

// 1970-01-01 was a Thursday: Monday 1970-01-05 begins the first whole week.
constexpr unix_ms first_monday = 4 * day_ms;

constexpr unix_ms submission_opens = 1 * hour_ms;
constexpr unix_ms submission_closes = 2 * day_ms - 1 * hour_ms;
constexpr unix_ms voting_opens = 2 * day_ms;
constexpr unix_ms voting_closes = 7 * day_ms - 6 * hour_ms;

// C++ division rounds toward zero, which would put times before first_monday in too late a week.
// For time 0, -4 days over 7 gives 0 with a remainder, corrected to -1: the week of Monday
// 1969-12-29.
unix_ms floor_div(unix_ms a, unix_ms b) {
  const unix_ms q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

unix_ms week_start(unix_ms time) {
  return first_monday + floor_div(time - first_monday, week_ms) * week_ms;
}

unix_ms next_reset(unix_ms time) {
  return week_start(time) + week_ms;
}

int week_number(unix_ms time) {
  return static_cast<int>(floor_div(time - first_monday, week_ms));
}

bool submission_open(unix_ms time) {
  const unix_ms into_week = time - week_start(time);
  return into_week >= submission_opens && into_week < submission_closes;
}

bool voting_open(unix_ms time) {
  const unix_ms into_week = time - week_start(time);
  return into_week >= voting_opens && into_week < voting_closes;
}

std::string entry_file_name(unix_ms time) {
  const std::chrono::sys_days day{std::chrono::days{floor_div(week_start(time), day_ms)}};
  const std::chrono::year_month_day date{day};
  return fmt::format("{:04}{:02}{:02}{}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     protocol::boat_show_file_suffix);
}

}  // namespace kelvara::server::calendar
