#pragma once

#include "engine/core/data_node.h"
#include "engine/core/files.h"

// The read-only files that ship with the game, named from the top of their folder, as in
// "models/hulls/runabout.glb". The folder is found from where the program is, or named by the
// environment variable KELVARA_ASSETS.
namespace kelvara::engine::assets {

std::string path_of(std::string_view name);
bool exists(std::string_view name);
std::optional<bytes> read(std::string_view name);

/// The names in a folder that end in `extension`, without it, sorted.
std::vector<std::string> list(std::string_view folder, std::string_view extension = {});

/// A JSON file; throws a `data_error` when it is missing or malformed.
data_node load_json(std::string_view name);

}  // namespace kelvara::engine::assets
