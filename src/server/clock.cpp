/*
 * Tells the time of day from the machine's clock, a shared source or a chosen start, and parses
 * UTC text into the same milliseconds. shared_clock and offset_clock count on the steady clock, so
 * setting the machine's clock does not move them once they run. In shared_clock a thread renews
 * one atomic offset through refresh, and now just adds to it, without a lock.
 */
#include "server/clock.h"

#include <chrono>
#include <cmath>

namespace kelvara::server {
namespace {

long long steady_ms() {
  const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count();
}

}  // namespace

unix_ms system_clock::now() const {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
}

// The machine's own time seeds the offset, so now works even if no reading succeeds. The first
// refresh runs on the caller's thread, so the constructor takes as long as that reading.
shared_clock::shared_clock(source read, unix_ms refresh_ms)
    : read_(std::move(read)), offset_ms_(system_clock().now() - steady_ms()) {
  refresh();
  reader_ = std::jthread([this, refresh_ms](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      std::unique_lock lock(waiting_);
      if (wake_.wait_for(lock, stop, std::chrono::milliseconds(refresh_ms), [] { return false; })) {
        return;
      }
      lock.unlock();
      refresh();
    }
  });
}

// The stop request ends the reader's wait early. reader_ is declared last and so destroyed first,
// which joins the thread while the members it uses still exist.
shared_clock::~shared_clock() {
  reader_.request_stop();
}

void shared_clock::refresh() {
  const long long before = steady_ms();
  const auto shared = read_();
  const long long after = steady_ms();
  // With steady readings 1000 and 1040 around a shared time of 50000, the offset is 48980, and now
  // gives 50020 at steady 1040. An empty reading leaves the old offset.
  if (shared) {
    // The reading was taken somewhere in the round trip: its middle is the best guess.
    offset_ms_.store(*shared - (before + after) / 2);
  }
}

unix_ms shared_clock::now() const {
  return offset_ms_.load() + steady_ms();
}

offset_clock::offset_clock(unix_ms start, double rate)
    : start_(start), rate_(rate), steady_start_ms_(steady_ms()) {}

unix_ms offset_clock::now() const {
  const double elapsed_ms = static_cast<double>(steady_ms() - steady_start_ms_) * rate_;
  return start_ + static_cast<unix_ms>(std::floor(elapsed_ms));
}

std::optional<unix_ms> parse_utc(std::string_view text) {
  // Exactly 19 characters: the fixed pattern leaves nothing to guess.
  constexpr std::size_t pattern_length = 19;
  if (text.size() != pattern_length) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool separator = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
    const char expected = i == 10 ? ' ' : (i == 13 || i == 16 ? ':' : '-');
    if (separator ? c != expected : (c < '0' || c > '9')) {
      return std::nullopt;
    }
  }
  const auto number = [&](std::size_t from, std::size_t length) {
    int value = 0;
    for (std::size_t i = from; i < from + length; ++i) {
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const std::chrono::year_month_day date{std::chrono::year{number(0, 4)},
                                         std::chrono::month{static_cast<unsigned>(number(5, 2))},
                                         std::chrono::day{static_cast<unsigned>(number(8, 2))}};
  const int hour = number(11, 2);
  const int minute = number(14, 2);
  const int second = number(17, 2);
  // date.ok() refuses days that the month lacks, such as 2023-02-29.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  // For "1970-01-02 00:00:01" days is 1: 1440 minutes times 60000, plus 1000, gives 86401000.
  const auto days = std::chrono::sys_days{date}.time_since_epoch().count();
  return ((static_cast<unix_ms>(days) * 24 + hour) * 60 + minute) * 60000LL +
         static_cast<unix_ms>(second) * 1000;
}

}  // namespace kelvara::server
