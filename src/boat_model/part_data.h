#pragma once

#include <vector>

#include "boat_model/metadata_part_bundle.h"
#include "engine/core/data_node.h"

// Reading the parts catalogue from JSON, as the README beside the files describes it. Every
// function throws an `engine::data_error` that names the file and the key at fault.
namespace kelvara {

/// The shipped bundles: `parts_catalogue catalogue{load_part_bundles()};`
std::vector<metadata_part_bundle> load_part_bundles();

/// The bundles in `files`, priced and rated from the shared `tables`.
std::vector<metadata_part_bundle> read_part_bundles(const std::vector<engine::data_node>& files,
                                                    const engine::data_node& tables);

}  // namespace kelvara
