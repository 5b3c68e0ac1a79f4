#include "server/rooms/race_results.h"

#include <bit>
#include <cmath>
#include <span>

namespace kelvara::server::rooms {
namespace {

constexpr int last_drag_mode = 2;  // indexed, bracket, heads-up
constexpr float feet_per_second_per_mph = 5280.0f / 3600.0f;
constexpr std::size_t run_bytes = 4 + 10 * 4 + 2 * 4 + 3 + 4;

/// Reads values back to back, little-endian, as the game writes its records.
class reader {
 public:
  explicit reader(std::span<const std::uint8_t> data) : rest_(data) {}

  std::int32_t integer() {
    std::uint32_t bits = 0;
    for (unsigned shift = 0; shift < 32; shift += 8) {
      bits |= static_cast<std::uint32_t>(rest_.front()) << shift;
      rest_ = rest_.subspan(1);
    }
    return static_cast<std::int32_t>(bits);
  }
  float real() {
    const auto value = std::bit_cast<float>(integer());
    ok_ = ok_ && std::isfinite(value);
    return value;
  }
  bool flag() {
    const bool value = rest_.front() != 0;
    rest_ = rest_.subspan(1);
    return value;
  }
  bool ok() const { return ok_; }

 private:
  std::span<const std::uint8_t> rest_;
  bool ok_ = true;
};

bool in_speed_range(float mph) {
  return mph >= 0 && mph <= top_speed_mph;
}

}  // namespace

std::optional<published_run> read_run(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() != run_bytes) {
    return std::nullopt;
  }
  reader in(bytes);
  published_run run;
  run.race_mode = in.integer();
  run.time_0 = in.real();
  run.time_60 = in.real();
  run.time_660 = in.real();
  run.time_1000 = in.real();
  run.time_1320 = in.real();
  run.speed_0 = in.real();
  run.speed_60 = in.real();
  run.speed_660 = in.real();
  run.speed_1000 = in.real();
  run.speed_1320 = in.real();
  run.total_package_time = in.real();
  run.dial_in_time = in.real();
  run.disqualified = in.flag();
  run.disqualified_forced = in.flag();
  run.won_round = in.flag();
  run.delta = in.real();
  if (!in.ok()) {
    return std::nullopt;
  }
  return run;
}

bool is_plausible(const published_run& run) {
  if (run.race_mode < 0 || run.race_mode > last_drag_mode) {
    return false;
  }
  for (const float mph :
       {run.speed_0, run.speed_60, run.speed_660, run.speed_1000, run.speed_1320}) {
    if (!in_speed_range(mph)) {
      return false;
    }
  }
  // Elapsed times run from the start beam. Each beam timed is reached after the one before it, and
  // no sooner than the top speed could cover the distance between them. A quarter mile leaves the
  // 1000-foot beam untimed.
  const float top_feet_per_s = top_speed_mph * feet_per_second_per_mph;
  struct beam {
    float feet;
    float time;
  };
  float last_feet = 0;
  float last_time = 0;
  for (const beam at : {beam{60, run.time_60}, beam{660, run.time_660}, beam{1000, run.time_1000},
                        beam{1320, run.time_1320}}) {
    if (at.time < 0) {
      return false;
    }
    if (at.time == 0) {
      continue;  // Not reached, or not timed in a race of this length.
    }
    if (at.time <= last_time || at.time - last_time < (at.feet - last_feet) / top_feet_per_s) {
      return false;
    }
    last_feet = at.feet;
    last_time = at.time;
  }
  return run.time_1320 == 0 || run.time_1320 >= quickest_quarter_s;
}

std::int32_t fastest_time_value(const published_run& run) {
  if (run.disqualified || run.time_1320 <= 0) {
    return 0;
  }
  constexpr std::int32_t ceiling = 1'000'000;
  // Single precision and halves to even, as the game packs it.
  const float milliseconds = run.time_1320 * 1000.0f;
  const auto rounded = static_cast<std::int64_t>(std::nearbyint(milliseconds));
  return rounded >= ceiling ? 0 : static_cast<std::int32_t>(ceiling - rounded);
}

namespace {

/// The size of a settings record (side, name, newcomer flag) if that is what the bytes hold.
bool is_settings_record(const std::vector<std::uint8_t>& bytes) {
  constexpr std::size_t side_bytes = 4;
  constexpr unsigned length_bits = 7;
  constexpr std::uint8_t more_follow = 0x80;
  constexpr std::size_t most_length_bytes = 5;
  std::size_t at = side_bytes;
  std::size_t length = 0;
  for (std::size_t group = 0;; ++group) {
    if (group == most_length_bytes || at >= bytes.size()) {
      return false;
    }
    const std::uint8_t byte = bytes[at++];
    length |= static_cast<std::size_t>(byte & ~more_follow) << (group * length_bits);
    if ((byte & more_follow) == 0) {
      break;
    }
  }
  return at + length + 1 == bytes.size() && bytes.back() <= 1;
}

}  // namespace

bool claims_newcomer(const std::vector<std::uint8_t>& settings) {
  return is_settings_record(settings) && settings.back() == 0;
}

void mark_invite_paid(std::vector<std::uint8_t>& settings) {
  if (is_settings_record(settings)) {
    settings.back() = 1;
  }
}

}  // namespace kelvara::server::rooms
