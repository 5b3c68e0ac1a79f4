#pragma once

#include <cstdint>
#include <optional>

#include "saves/records/record_stream.h"

// One tick of a networked object carries the values of several components. The two games hook
// their components at different moments, so each component's values travel in a section of their
// own: a tag and a length before the bytes. A reader takes the sections that it knows, skips the
// rest, and never reads one component's bytes as another's.
namespace kelvara::stream_sections {

enum class tag : std::uint8_t { messenger = 1, transform = 2 };

/// Sections are at most this long, so that the length fits in one byte.
inline constexpr std::size_t most_section_bytes = 255;

/// Appends a section; an empty or oversized one is left out.
void append(bytes& tick, tag kind, const bytes& section);
/// The first section of that kind, if the tick is well framed up to it.
std::optional<byte_view> find(byte_view tick, tag kind);

}  // namespace kelvara::stream_sections
