#pragma once

#include <optional>

#include "engine/core/date_time.h"

namespace kelvara {

/// 0 is Sunday, as the calendar arithmetic below needs.
enum class day_of_week : int {
  sunday = 0,
  monday = 1,
  tuesday = 2,
  wednesday = 3,
  thursday = 4,
  friday = 5,
  saturday = 6,
};

/// A weekly window on the server's clock (UTC), carried forward on the engine's real-time clock
/// between two answers of the server. Every answer is empty before the first server time.
class zu_day_of_week_range {
 public:
  zu_day_of_week_range() = default;
  zu_day_of_week_range(day_of_week start_day, day_of_week end_day, unsigned start_hours,
                       unsigned end_hours, day_of_week first_day_of_week);

  day_of_week week_start_day = day_of_week::monday;
  day_of_week range_start_day = day_of_week::monday;
  day_of_week range_end_day = day_of_week::monday;
  /// Hours after 00:00 of the first day.
  unsigned start_adjust_hours = 0;
  /// Hours before 24:00 of the last day.
  unsigned end_adjust_hours = 0;

  /// `real_time` is the engine's real-time clock, in seconds.
  void set_reference_time(engine::date_time utc, double real_time);
  void set_reference_time(engine::date_time utc);

  std::optional<engine::date_time> get_current_time(double real_time) const;
  std::optional<engine::date_time> get_current_time() const;
  /// 00:00 of the latest `week_start_day` at or before now.
  std::optional<engine::date_time> get_week_start() const;
  std::optional<engine::date_time> get_range_start() const;
  /// The first moment after the window.
  std::optional<engine::date_time> get_range_end() const;
  std::optional<bool> is_active() const;
  /// Seconds until the window opens next; 0 while open.
  std::optional<double> get_time_until() const;
  /// Seconds until the open window closes; 0 while closed.
  std::optional<double> get_time_remaining() const;

 private:
  std::optional<engine::date_time> _reference_time;
  double _realtime_at_last_update = 0;
};

}  // namespace kelvara
