/*
 * Searches one bundle's brands and its list of conflicting bundles, both from front to back.
 */
#include "boat_model/metadata_part_bundle.h"

#include <algorithm>

namespace kelvara {

// A part's `id` is compared with the brand. The result points into `parts`, so changing that
// vector can invalidate it; an unknown brand gives null.
const part* metadata_part_bundle::get_part(std::string_view brand) const {
  const auto found = std::ranges::find(parts, brand, &part::id);
  return found == parts.end() ? nullptr : &*found;
}

bool metadata_part_bundle::removes(std::string_view bundle_name) const {
  return std::ranges::find(remove_bundle, bundle_name) != remove_bundle.end();
}

}  // namespace kelvara
