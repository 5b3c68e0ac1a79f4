/*
 * Tells the time from the system clock, or from a set moment plus the seconds advanced since.
 */
#include "engine/core/calendar.h"

#include <chrono>
#include <ctime>

#include "engine/core/world.h"

namespace kelvara::engine {

date_time calendar::utc_now() const {
  if (simulated_) {
    return simulated_->plus_seconds(seconds_since_set_);
  }
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return date_time::from_unix_seconds(std::chrono::duration<double>{since_epoch}.count());
}

date_time calendar::now() const {
  const date_time utc = utc_now();
  if (simulated_) {
    return utc;
  }
  const auto stamp = static_cast<std::time_t>(utc.unix_seconds());
  std::tm local{};
  localtime_r(&stamp, &local);
  // The offset is the one in force at that moment, summer time included: an hour ahead of UTC adds
  // 3600.
  return utc.plus_seconds(static_cast<double>(local.tm_gmtoff));
}

void calendar::set(date_time moment) {
  simulated_ = moment;
  // Seconds counted from an earlier moment must not carry over to this one.
  seconds_since_set_ = 0;
}

date_time now() {
  return world::current().calendar.now();
}

}  // namespace kelvara::engine
