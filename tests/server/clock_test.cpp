#include "server/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "server/calendar.h"

namespace kelvara::server {
namespace {

/// Monday 6 May 2024, 00:00 UTC.
constexpr unix_ms monday = 1'714'953'600'000;

TEST(clock_start, reads_utc_moments_and_refuses_anything_else) {
  EXPECT_EQ(parse_utc("2024-05-06 00:00:00"), monday);
  EXPECT_EQ(parse_utc("2024-05-05 23:59:59"), monday - 1000);
  EXPECT_EQ(parse_utc("1970-01-01 00:00:00"), 0);
  EXPECT_EQ(parse_utc("2024-02-29 12:30:05"),
            monday - 66 * day_ms - 11 * hour_ms - 29 * 60000 - 55000);
  for (const char* bad :
       {"", "2024-05-06", "2024-05-06T00:00:00", "2024-05-06 00:00:0", "2023-02-29 00:00:00",
        "2024-13-01 00:00:00", "2024-05-06 24:00:00", "2024-05-06 00:60:00", "2024-05-06 00:00:60",
        "2024-05-06 +0:00:00", "2024-05-06 00:00:00Z"}) {
    EXPECT_FALSE(parse_utc(bad)) << bad;
  }
}

TEST(clock_start, starts_at_the_moment_and_runs_at_the_rate) {
  const offset_clock plain(monday, 1.0);
  const unix_ms first = plain.now();
  EXPECT_GE(first, monday);
  EXPECT_LT(first, monday + 60'000);

  // A rate of a day a second crosses the week's end while a test waits on it.
  const offset_clock fast(monday - 1, static_cast<double>(day_ms) / 1000.0);
  unix_ms seen = fast.now();
  while (seen < monday) {
    const unix_ms next = fast.now();
    ASSERT_GE(next, seen);
    seen = next;
  }
  EXPECT_EQ(calendar::week_start(seen), monday);
}

TEST(shared_clock, follows_the_shared_time_and_keeps_to_it_while_it_cannot_be_read) {
  // The shared time is a week before this machine's: the servers take it, not their own.
  const unix_ms shared_start = system_clock().now() - week_ms;
  std::atomic<bool> reachable{true};
  std::atomic<int> readings{0};
  const shared_clock shared(
      [&]() -> std::optional<unix_ms> {
        ++readings;
        return reachable ? std::optional<unix_ms>(shared_start + 1000 * readings.load())
                         : std::nullopt;
      },
      5);
  EXPECT_GE(shared.now(), shared_start);
  EXPECT_LT(shared.now(), shared_start + day_ms);
  while (readings.load() < 3) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Each reading is taken up: the source moves a second a reading here.
  EXPECT_GE(shared.now(), shared_start + 2000);
  reachable = false;
  const int unread_from = readings.load();
  while (readings.load() < unread_from + 3) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const unix_ms kept = shared.now();
  EXPECT_GE(kept, shared_start + 2000);
  EXPECT_LT(kept, shared_start + day_ms);
}

}  // namespace
}  // namespace kelvara::server
