#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "boat_model/metadata_part_bundle.h"

namespace kelvara {

/// Every part that a boat or an engine can carry. Profiles point into it, so it never moves, and
/// they find it through `current()`: the most recently made catalogue that is still alive.
class parts_catalogue {
 public:
  using bundle_map = std::map<std::string, metadata_part_bundle, std::less<>>;
  using model_linker = std::function<machine_part*(const machine_part_data&)>;

  explicit parts_catalogue(std::vector<metadata_part_bundle> bundles);
  ~parts_catalogue();
  parts_catalogue(const parts_catalogue&) = delete;
  parts_catalogue& operator=(const parts_catalogue&) = delete;

  static const parts_catalogue& current();

  /// Each lookup gives null for a name, brand or index that the catalogue does not have.
  const metadata_part_bundle* get_bundle(std::string_view name) const;
  const part* get_part(std::string_view name, std::string_view brand) const;
  const part* get_part(std::string_view name, int index) const;
  const part* get_part(const part_id& id) const { return get_part(id.id, id.brand); }

  /// The parts of a shop category in shop order; empty for an unknown category.
  std::vector<const part*> get_category(std::string_view category_id) const;
  const bundle_map& bundle_dictionary() const { return bundles_; }

  /// Asks for the pooled template of every model entry. One model may be asked for many times.
  void link_models(const model_linker& find_template);

 private:
  bundle_map bundles_;
};

}  // namespace kelvara
