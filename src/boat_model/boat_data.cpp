/*
 * Reads the values that several data files share and turns a bad one into an error raised on the
 * node that holds it. Palette and catalogue lookups are checked before their results are used.
 */
#include "boat_model/boat_data.h"

#include <fmt/format.h>

#include "boat_model/parts_catalogue.h"
#include "engine/core/assets.h"

namespace kelvara::boat_data {

// The reference is to the catalogue's own entry, not to a copy. `fail` throws, so the null pointer
// is not dereferenced.
const part& require_part(const engine::data_node& source, std::string_view bundle_name,
                         std::string_view brand) {
  const part* found = parts_catalogue::current().get_part(bundle_name, brand);
  if (!found) {
    source.fail(fmt::format("needs the {} {}, which is not in the catalogue", brand, bundle_name));
  }
  return *found;
}

font_name read_font(const engine::data_node& node) {
  constexpr std::array<std::string_view, font_name_count> names{"nautical", "adventure", "army",
                                                                "gunship",  "race",      "quest"};
  return node.as_enum<font_name>(names);
}

paint_colors read_colors(const engine::data_node& names, const engine::data_node& palette) {
  paint_colors colors;
  const auto entries = names.items();
  // The count is checked before the loop, which indexes the entries by paint layer.
  names.require(entries.size() == colors.size(), "must name three colours");
  for (std::size_t layer = 0; layer < colors.size(); ++layer) {
    const auto swatch = palette.find(entries[layer].as<std::string>());
    // The check is made on the entry, not on the palette, so the error points to the misspelt
    // name.
    entries[layer].require(swatch.has_value(), "is not in the palette");
    colors[layer] = swatch->as<engine::color>();
  }
  return colors;
}

engine::data_node load_palette() {
  return engine::assets::load_json("data/boat_palette.json");
}

}  // namespace kelvara::boat_data
