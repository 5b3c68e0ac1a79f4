/*
 * Frames each component's values as a tag byte, a length byte and the bytes themselves, and finds
 * a section by hopping from header to header.
 */
#include "online/match/stream_sections.h"

namespace kelvara::stream_sections {

namespace {
constexpr std::size_t header_bytes = 2;
}

void append(bytes& tick, tag kind, const bytes& section) {
  if (section.empty() || section.size() > most_section_bytes) {
    return;
  }
  tick.push_back(static_cast<std::uint8_t>(kind));
  tick.push_back(static_cast<std::uint8_t>(section.size()));
  tick.insert(tick.end(), section.begin(), section.end());
}

std::optional<byte_view> find(byte_view tick, tag kind) {
  std::size_t at = 0;
  while (at + header_bytes <= tick.size()) {
    const std::uint8_t found = tick[at];
    const std::size_t length = tick[at + 1];
    at += header_bytes;
    // A length that runs past the tick breaks the framing, so there is no telling where another
    // section would begin.
    if (at + length > tick.size()) {
      return std::nullopt;
    }
    if (found == static_cast<std::uint8_t>(kind)) {
      return tick.subspan(at, length);
    }
    at += length;
  }
  return std::nullopt;
}

}  // namespace kelvara::stream_sections
