/*
 * Owns the bundles by name and hands out pointers into them, which stay good for as long as the
 * catalogue lives. Construction moves the bundles into a map, ties each part to its bundle and
 * then registers the catalogue for `current()`; destruction takes it off that list. Lookups return
 * null for what is absent, while `current()` throws.
 */
#include "boat_model/parts_catalogue.h"

#include <algorithm>
#include <stdexcept>

namespace kelvara {
namespace {

std::vector<const parts_catalogue*>& living_catalogues() {
  static std::vector<const parts_catalogue*> catalogues;
  return catalogues;
}

}  // namespace

parts_catalogue::parts_catalogue(std::vector<metadata_part_bundle> bundles) {
  for (metadata_part_bundle& bundle : bundles) {
    const std::string name = bundle.name;
    // The links are set only after the move, to the bundle's place in the map. Map nodes keep
    // their address when others are added, so `metadata` stays valid.
    metadata_part_bundle& placed = bundles_[name] = std::move(bundle);
    for (part& entry : placed.parts) {
      entry.metadata = &placed;
    }
  }
  // Registered last, so a constructor that throws leaves no dangling entry.
  living_catalogues().push_back(this);
}

parts_catalogue::~parts_catalogue() {
  // Erased by value, as catalogues may die in any order. If A and then B were made, B's end makes
  // A current again.
  std::erase(living_catalogues(), this);
}

const parts_catalogue& parts_catalogue::current() {
  // Resolving a boat against nothing would strip it of every part, so this must be loud.
  if (living_catalogues().empty()) {
    throw std::logic_error("The parts catalogue is not loaded.");
  }
  return *living_catalogues().back();
}

const metadata_part_bundle* parts_catalogue::get_bundle(std::string_view name) const {
  const auto found = bundles_.find(name);
  return found == bundles_.end() ? nullptr : &found->second;
}

const part* parts_catalogue::get_part(std::string_view name, std::string_view brand) const {
  const metadata_part_bundle* bundle = get_bundle(name);
  return bundle ? bundle->get_part(brand) : nullptr;
}

const part* parts_catalogue::get_part(std::string_view name, int index) const {
  const metadata_part_bundle* bundle = get_bundle(name);
  // `std::ssize` is signed, so the comparison with `index` is not done in unsigned numbers.
  if (!bundle || index < 0 || index >= std::ssize(bundle->parts)) {
    return nullptr;
  }
  return &bundle->parts[static_cast<std::size_t>(index)];
}

std::vector<const part*> parts_catalogue::get_category(std::string_view category_id) const {
  std::vector<const part*> parts;
  for (const auto& [name, bundle] : bundles_) {
    if (bundle.category_id == category_id) {
      for (const part& entry : bundle.parts) {
        parts.push_back(&entry);
      }
    }
  }
  // The map runs by name, so shop order is restored here. Parts of one bundle share a `sort_id`,
  // and the stable sort keeps their brands in listed order.
  std::ranges::stable_sort(parts, {}, [](const part* entry) { return entry->metadata->sort_id; });
  return parts;
}

void parts_catalogue::link_models(const model_linker& find_template) {
  for (auto& [name, bundle] : bundles_) {
    for (part& entry : bundle.parts) {
      for (machine_part_bundle& models : entry.bundle) {
        for (machine_part_data& model : models.machine_parts) {
          model.machine_part = find_template(model);
        }
      }
    }
  }
}

}  // namespace kelvara
