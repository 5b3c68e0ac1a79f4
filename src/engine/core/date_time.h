#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvara::engine {

inline constexpr double seconds_per_minute = 60;
inline constexpr double seconds_per_hour = 3600;
inline constexpr double seconds_per_day = 86400;

struct date_parts {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

/// A moment on the calendar, to the millisecond, with no time zone of its own.
/// The default is the earliest one, 0001-01-01 00:00:00.
class date_time {
 public:
  date_time() = default;
  explicit date_time(const date_parts& parts);

  static date_time from_unix_seconds(double seconds);
  double unix_seconds() const;

  /// Reads and writes "YYYY-MM-DD HH:MM:SS".
  static std::optional<date_time> parse(std::string_view text);
  std::string to_string() const;

  date_parts parts() const;
  /// 0 is Sunday.
  int day_of_week() const;
  /// Midnight at the start of the same day.
  date_time date() const;

  date_time plus_seconds(double seconds) const;
  double seconds_since(date_time earlier) const;

  // clang-tidy 14 reads the 0 that a defaulted <=> compares against as a null pointer.
  auto operator<=>(const date_time&) const = default;  // NOLINT(modernize-use-nullptr)

 private:
  std::int64_t milliseconds_ = 0;
};

}  // namespace kelvara::engine
