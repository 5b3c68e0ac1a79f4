/*
 * Reads the flag catalogue from JSON and supplies the textures and font files that a boat's looks
 * refer to. `load_metadata` fills `flags` first, then sorts pointers to its entries into one list
 * per type, and raises `on_loaded` last, so listeners find all lists complete. Because those lists
 * point into `flags`, the vector must not grow or be reordered afterwards. Decal textures are
 * fetched on the first request and kept.
 */
#include "garage/custom/zu_custom.h"

#include <algorithm>
#include <array>

#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "engine/render/texture_files.h"

namespace kelvara {
namespace {

// In the order of `flag_type`; a new type also needs a list in `by_type` below.
constexpr std::array<std::string_view, 3> flag_type_names{"country", "state", "novelty"};

constexpr std::array<std::string_view, font_name_count> font_files{
    "opentype/lobster/lobster.otf",         "opentype/kaushanscript/KaushanScript-Regular.otf",
    "opentype/allerta/allerta_stencil.otf", "truetype/play/Play-Bold.ttf",
    "opentype/inter/Inter-BlackItalic.otf", "truetype/klaudia-berenika/Berenika-Bold.ttf",
};

}  // namespace

std::shared_ptr<const engine::texture> material_flag::texture() const {
  return engine::the<engine::texture_library>().get("flags/" + name);
}

void zu_custom::load_metadata() {
  const engine::data_node listing = engine::assets::load_json("textures/flags/flags.json");
  for (const engine::data_node& entry : listing.items()) {
    const auto name = entry["name"].as<std::string>();
    // Profiles refer to a flag by name and `find_flag` stops at the first match, so a second flag
    // of that name could not be reached.
    entry.require(find_flag(name) == nullptr, "repeats the name of another flag");
    flags.push_back({.index = static_cast<int>(flags.size()),
                     .type = entry["type"].as_enum<flag_type>(flag_type_names),
                     .name = name,
                     .title = entry["title"].as<std::string>()});
  }
  // The editor's flag page falls back on `flags.front()`, which needs at least one entry.
  listing.require(!flags.empty(), "lists no flag");

  const std::array by_type{&flags_country, &flags_state, &flags_novelty};
  // A second pass, because `push_back` may move the entries while the catalogue is still growing,
  // which would leave earlier pointers dangling.
  for (const material_flag& entry : flags) {
    by_type[static_cast<std::size_t>(entry.type)]->push_back(&entry);
  }
  on_loaded.raise();
}

const material_flag* zu_custom::find_flag(std::string_view id) const {
  const auto found = std::ranges::find(flags, id, &material_flag::name);
  return found != flags.end() ? &*found : nullptr;
}

decal_textures zu_custom::decals() {
  if (decals_.empty()) {
    for (const std::string& name : engine::assets::list("textures/decals", ".png")) {
      decals_.push_back(engine::the<engine::texture_library>().get("decals/" + name));
    }
  }
  return decals_;
}

std::string_view zu_custom::font_file(font_name font) {
  return font_files.at(static_cast<std::size_t>(font));
}

}  // namespace kelvara
