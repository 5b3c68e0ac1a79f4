#include "server/rooms/stream_beams.h"

#include <bit>
#include <cmath>

namespace kelvara::server::rooms {
namespace {

constexpr float feet_per_metre = 3.28084f;
/// From the stage beam to the 0-ft beam, as the strip is laid out.
constexpr float run_up_metres = 35.1335f;
constexpr std::array<float, 5> beam_feet{0, 60, 660, 1000, 1320};
/// A tick's sections: a tag and a length before the bytes; the transform's tag.
constexpr std::uint8_t transform_tag = 2;
constexpr std::size_t position_bytes = 12;

float read_float(const std::uint8_t* at) {
  std::uint32_t bits = 0;
  for (unsigned i = 0; i < 4; ++i) {
    bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  }
  return std::bit_cast<float>(bits);
}

}  // namespace

void beam_watch::stage(std::array<float, 3> position) {
  *this = {};
  staged_ = true;
  stage_ = position;
}

void beam_watch::sample(std::uint32_t sent_ms, std::array<float, 3> position) {
  if (!staged_) {
    return;
  }
  // Along the water: a boat that leaps has gone no further down the strip.
  const float metres = std::hypot(position[0] - stage_[0], position[2] - stage_[2]);
  const float feet = (metres - run_up_metres) * feet_per_metre;
  if (!has_last_) {
    has_last_ = true;
    first_ms_ = sent_ms;
    last_feet_ = feet;
    return;
  }
  // The shared clock wraps: time is counted from the first sample.
  const double seconds = static_cast<std::int32_t>(sent_ms - first_ms_) / 1000.0;
  if (seconds <= last_seconds_) {
    return;
  }
  for (std::size_t i = 0; i < beam_feet.size(); ++i) {
    const float at = beam_feet[i];
    const bool in_turn = i == 0 || start_seconds_.has_value();
    const bool passed = i == 0 ? start_seconds_.has_value() : seen_[i - 1] > 0;
    if (passed || !in_turn || !(last_feet_ < at && feet >= at)) {
      continue;
    }
    const double crossed =
        last_seconds_ + (seconds - last_seconds_) * (at - last_feet_) / (feet - last_feet_);
    if (i == 0) {
      start_seconds_ = crossed;
    } else {
      seen_[i - 1] = static_cast<float>(crossed - *start_seconds_);
    }
  }
  last_seconds_ = seconds;
  last_feet_ = feet;
}

std::optional<std::array<float, 3>> streamed_position(const std::vector<std::uint8_t>& payload) {
  std::size_t at = 0;
  while (at + 2 <= payload.size()) {
    const std::uint8_t tag = payload[at];
    const std::size_t length = payload[at + 1];
    at += 2;
    if (at + length > payload.size()) {
      return std::nullopt;
    }
    if (tag == transform_tag) {
      if (length < position_bytes) {
        return std::nullopt;
      }
      std::array<float, 3> position{read_float(&payload[at]), read_float(&payload[at + 4]),
                                    read_float(&payload[at + 8])};
      for (const float each : position) {
        if (!std::isfinite(each)) {
          return std::nullopt;
        }
      }
      return position;
    }
    at += length;
  }
  return std::nullopt;
}

std::optional<std::string> stream_disagrees(const published_run& run, const beam_watch& watch) {
  // The beams every finished run has crossed: 60 and 660 ft, and the finish of its length.
  const bool quarter = run.time_1320 > 0;
  struct beam {
    float published;
    float seen;
  };
  const auto& seen = watch.seen();
  for (const beam each : {beam{run.time_60, seen[0]}, beam{run.time_660, seen[1]},
                          quarter ? beam{run.time_1320, seen[3]} : beam{run.time_1000, seen[2]}}) {
    if (each.published <= 0) {
      continue;  // A run that missed a beam posts no time, and is judged elsewhere.
    }
    if (each.seen <= 0) {
      return "its boat was not seen to cross every beam";
    }
    if (std::abs(each.published - each.seen) > stream_seconds_margin) {
      return "it differs from its boat's run as relayed";
    }
  }
  return std::nullopt;
}

}  // namespace kelvara::server::rooms
