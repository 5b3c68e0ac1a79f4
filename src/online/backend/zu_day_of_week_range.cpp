/*
 * Works out where the current moment lies relative to a window that repeats weekly. A server time
 * is stored with the engine clock's reading at that instant, and later queries add the clock's
 * progress to it. The current time gives the week's first midnight, from which the window's start
 * and end are day and hour offsets. Without a reference time the empty result passes up through
 * the methods.
 */
#include "online/backend/zu_day_of_week_range.h"

#include "engine/core/world.h"

namespace kelvara {
namespace {

constexpr int days_per_week = 7;

// Adding 7 before the remainder keeps the result from 0 to 6: Sunday in a week starting on Monday
// gives (0 - 1 + 7) % 7 = 6.
int days_after(day_of_week day, day_of_week week_start) {
  return (static_cast<int>(day) - static_cast<int>(week_start) + days_per_week) % days_per_week;
}

engine::date_time plus_days(engine::date_time time, double days) {
  return time.plus_seconds(days * engine::seconds_per_day);
}

}  // namespace

zu_day_of_week_range::zu_day_of_week_range(day_of_week start_day, day_of_week end_day,
                                           unsigned start_hours, unsigned end_hours,
                                           day_of_week first_day_of_week)
    : week_start_day(first_day_of_week),
      range_start_day(start_day),
      range_end_day(end_day),
      start_adjust_hours(start_hours),
      end_adjust_hours(end_hours) {}

void zu_day_of_week_range::set_reference_time(engine::date_time utc, double real_time) {
  _reference_time = utc;
  _realtime_at_last_update = real_time;
}

void zu_day_of_week_range::set_reference_time(engine::date_time utc) {
  set_reference_time(utc, engine::clock().real_time());
}

std::optional<engine::date_time> zu_day_of_week_range::get_current_time(double real_time) const {
  if (!_reference_time) {
    return std::nullopt;
  }
  // Only the difference of two real-time readings counts, so both must come from the same clock;
  // the device's calendar time plays no part.
  return _reference_time->plus_seconds(real_time - _realtime_at_last_update);
}

std::optional<engine::date_time> zu_day_of_week_range::get_current_time() const {
  return get_current_time(engine::clock().real_time());
}

std::optional<engine::date_time> zu_day_of_week_range::get_week_start() const {
  const auto now = get_current_time();
  if (!now) {
    return std::nullopt;
  }
  // From -6 to 0: C++ keeps the dividend's sign.
  const int back =
      (static_cast<int>(week_start_day) - now->day_of_week() - days_per_week) % days_per_week;
  // On a Wednesday in a week starting on Monday, (1 - 3 - 7) % 7 is -2, so the date moves back two
  // days. On the Monday itself, -7 % 7 is 0.
  return plus_days(now->date(), back);
}

std::optional<engine::date_time> zu_day_of_week_range::get_range_start() const {
  const auto week = get_week_start();
  if (!week) {
    return std::nullopt;
  }
  return plus_days(*week, days_after(range_start_day, week_start_day))
      .plus_seconds(start_adjust_hours * engine::seconds_per_hour);
}

std::optional<engine::date_time> zu_day_of_week_range::get_range_end() const {
  const auto week = get_week_start();
  if (!week) {
    return std::nullopt;
  }
  // The added day reaches the midnight that ends the last day. For a Sunday end in a Monday week
  // with 6 hours taken off, that is 6 + 1 = 7 days less 6 hours, or Sunday 18:00.
  return plus_days(*week, days_after(range_end_day, week_start_day) + 1)
      .plus_seconds(-(end_adjust_hours * engine::seconds_per_hour));
}

std::optional<bool> zu_day_of_week_range::is_active() const {
  const auto now = get_current_time();
  if (!now) {
    return std::nullopt;
  }
  // The start is included and the end is not. The range values can be read unchecked because a
  // current time implies a reference time.
  return *get_range_start() <= *now && *now < *get_range_end();
}

std::optional<double> zu_day_of_week_range::get_time_until() const {
  const auto now = get_current_time();
  if (!now) {
    return std::nullopt;
  }
  const engine::date_time start = *get_range_start();
  if (*now < start) {
    return start.seconds_since(*now);
  }
  if (*now >= *get_range_end()) {
    // This week's window is over, so the next one opens 7 days after its start. With a start of
    // Monday 01:00, a query on Thursday 00:00 gives 4 days and 1 hour.
    return plus_days(start, days_per_week).seconds_since(*now);
  }
  return 0.0;
}

std::optional<double> zu_day_of_week_range::get_time_remaining() const {
  const auto active = is_active();
  if (!active) {
    return std::nullopt;
  }
  return *active ? get_range_end()->seconds_since(*get_current_time()) : 0.0;
}

}  // namespace kelvara
