/*
 * Answers questions about one catalogue part: its saved reference, a statistic by name, and the
 * models it shows on a given engine layout. Model lookups go through `get_bundle`, which filters
 * by layout. The pointers handed out lead into the part's own lists, so they hold only while those
 * lists stay unchanged.
 */
#include "boat_model/part.h"

#include <algorithm>

#include "boat_model/metadata_part_bundle.h"

namespace kelvara {
namespace {

/// Big blocks have no models of their own: they show the small block's, scaled up.
std::string_view config_type_of(engine_type layout) {
  switch (layout) {
    case engine_type::i4:
      return "i4";
    case engine_type::i6:
      return "i6";
    case engine_type::v6:
      return "v6";
    case engine_type::v8:
      return "v8";
    default:
      return "";
  }
}

}  // namespace

// Needs `metadata`, which `parts_catalogue` sets when it takes the part in.
part_id part::get_id() const {
  return {metadata->name, id, this};
}

const stat* part::get_stat(std::string_view stat_id) const {
  const auto found = std::ranges::find(stat_list, stat_id, &stat::id);
  return found == stat_list.end() ? nullptr : &*found;
}

std::vector<const machine_part_data*> part::get_bundle(engine_type layout) const {
  std::vector<const machine_part_data*> models;
  for (const machine_part_bundle& entry : bundle) {
    if (entry.config_type == "shared" || entry.config_type == config_type_of(layout)) {
      for (const machine_part_data& model : entry.machine_parts) {
        models.push_back(&model);
      }
    }
  }
  return models;
}

// The first match wins, so the order of `bundle` decides between two models of one type.
const machine_part_data* part::get_machine_part(machine_part_type type, engine_type layout) const {
  const auto models = get_bundle(layout);
  const auto found = std::ranges::find(models, type, &machine_part_data::type);
  return found == models.end() ? nullptr : *found;
}

}  // namespace kelvara
