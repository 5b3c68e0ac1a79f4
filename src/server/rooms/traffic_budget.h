#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace kelvara::server::rooms {

/// What one peer may send the room host: packets and bytes, each as a bucket that refills at a
/// steady rate up to a burst. A game sends a few dozen packets a second and rarely more than a
/// room's properties at once; a peer that spends past either bucket is flooding and is cut off.
class traffic_budget {
 public:
  static constexpr double packets_per_s = 200;
  static constexpr double packet_burst = 400;
  static constexpr double bytes_per_s = 512.0 * 1024;
  /// Room properties are at most 256 kB; a few changes of them in a row still fit.
  static constexpr double byte_burst = 2.0 * 1024 * 1024;

  explicit traffic_budget(std::uint64_t now_ms = 0) : last_ms_(now_ms) {}

  /// Spends one packet of `size` bytes; false once the peer is over its budget.
  bool spend(std::uint64_t now_ms, std::size_t size) {
    if (now_ms > last_ms_) {
      const double seconds = static_cast<double>(now_ms - last_ms_) / 1000.0;
      packets_ = std::min(packet_burst, packets_ + seconds * packets_per_s);
      bytes_ = std::min(byte_burst, bytes_ + seconds * bytes_per_s);
      last_ms_ = now_ms;
    }
    packets_ -= 1;
    bytes_ -= static_cast<double>(size);
    return packets_ >= 0 && bytes_ >= 0;
  }

 private:
  double packets_ = packet_burst;
  double bytes_ = byte_burst;
  std::uint64_t last_ms_;
};

}  // namespace kelvara::server::rooms
