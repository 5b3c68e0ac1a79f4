#pragma once

#include "saves/core_data.h"

namespace kelvara {

namespace engine {
class preferences;
}

/// Keys that are newer than the stored version are left at their defaults, as is a bad date.
core_data read_core_data(const engine::preferences& store);

/// Sets every key; flushing is the caller's.
void write_core_data(const core_data& data, engine::preferences& store);

}  // namespace kelvara
