#include "engine/core/date_time.h"

#include <chrono>
#include <cmath>

#include <fmt/core.h>

#include "engine/core/text.h"

namespace kelvara::engine {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days first_day = chrono::year{1} / 1 / 1;
constexpr double unix_epoch_seconds = -first_day.time_since_epoch().count() * seconds_per_day;

chrono::year_month_day calendar_day(const date_parts& parts) {
  return chrono::year{parts.year} / parts.month / parts.day;
}

chrono::sys_days day_of(std::int64_t milliseconds) {
  return first_day + chrono::floor<chrono::days>(chrono::milliseconds{milliseconds});
}

}  // namespace

date_time::date_time(const date_parts& parts) {
  const chrono::milliseconds since_first_day =
      chrono::sys_days{calendar_day(parts)} - first_day + chrono::hours{parts.hour} +
      chrono::minutes{parts.minute} + chrono::seconds{parts.second};
  milliseconds_ = since_first_day.count();
}

date_time date_time::from_unix_seconds(double seconds) {
  return date_time{}.plus_seconds(unix_epoch_seconds + seconds);
}

double date_time::unix_seconds() const {
  return seconds_since(from_unix_seconds(0));
}

std::optional<date_time> date_time::parse(std::string_view text) {
  constexpr std::string_view pattern = "0000-00-00 00:00:00";
  if (text.size() != pattern.size()) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool is_digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == '0' ? !is_digit : text[i] != pattern[i]) {
      return std::nullopt;
    }
  }
  const auto field = [text](std::size_t at, std::size_t length) {
    return parse_int(text.substr(at, length)).value_or(0);
  };
  const date_parts parts{field(0, 4),  field(5, 2),  field(8, 2),
                         field(11, 2), field(14, 2), field(17, 2)};
  const bool time_exists = parts.hour < 24 && parts.minute < 60 && parts.second < 60;
  if (parts.year < 1 || !calendar_day(parts).ok() || !time_exists) {
    return std::nullopt;
  }
  return date_time{parts};
}

std::string date_time::to_string() const {
  const date_parts p = parts();
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", p.year, p.month, p.day, p.hour,
                     p.minute, p.second);
}

date_parts date_time::parts() const {
  const chrono::year_month_day day{day_of(milliseconds_)};
  const chrono::hh_mm_ss time{chrono::milliseconds{milliseconds_ - date().milliseconds_}};
  return {static_cast<int>(day.year()),
          static_cast<int>(unsigned{day.month()}),
          static_cast<int>(unsigned{day.day()}),
          static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()),
          static_cast<int>(time.seconds().count())};
}

int date_time::day_of_week() const {
  return static_cast<int>(chrono::weekday{day_of(milliseconds_)}.c_encoding());
}

date_time date_time::date() const {
  date_time midnight;
  midnight.milliseconds_ = chrono::milliseconds{day_of(milliseconds_) - first_day}.count();
  return midnight;
}

date_time date_time::plus_seconds(double seconds) const {
  date_time later = *this;
  later.milliseconds_ += std::llround(seconds * 1000);
  return later;
}

double date_time::seconds_since(date_time earlier) const {
  return static_cast<double>(milliseconds_ - earlier.milliseconds_) / 1000;
}

}  // namespace kelvara::engine
