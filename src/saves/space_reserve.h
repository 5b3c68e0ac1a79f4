#pragma once

#include <cstdint>

namespace kelvara {

/// Room on the disk kept for the save of a race's result, so that a round that was paid for can
/// always be saved: a file of zeros in the save folder that is given up when that save finds the
/// disk full, and made again after.
namespace space_reserve {

/// More than a settled round writes at once (its files and their journal), with room to spare.
inline constexpr std::uintmax_t bytes_kept = 256U << 10U;
inline constexpr const char* file_name = "space.reserve";

/// Whether the room is kept, making it when it is not; false when the disk has no room for it.
bool ensure();
/// Gives the room back to the disk.
void release();

}  // namespace space_reserve
}  // namespace kelvara
