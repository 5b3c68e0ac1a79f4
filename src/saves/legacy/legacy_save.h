#pragma once

#include <functional>

#include "boat_model/boat_profile.h"
#include "saves/legacy/tagged_reader.h"

// The boat files of versions that used the tagged format.
namespace kelvara::legacy_save {

/// Reads as much of the boat as the file allows, and throws `record_error` when its identity or
/// its part lists are unreadable. `link` gives it its model, and with that its class.
boat_profile legacy_load_boat(const tagged_reader& file,
                              const std::function<void(boat_profile&)>& link);

}  // namespace kelvara::legacy_save
