#pragma once

#include "saves/core_data.h"

namespace kelvara {

namespace engine {
class preferences;
}

/// Fills `data` from the store. A key that is newer than the stored version, missing, of another
/// type or a bad date leaves its field as it was.
void read_core_data(const engine::preferences& store, core_data& data);

/// Sets every key; flushing is the caller's.
void write_core_data(const core_data& data, engine::preferences& store);

}  // namespace kelvara
