/*
 * Keeps track of what is fitted and what is owned, as saved ids, along with the catalogue parts
 * that the fitted ids stand for. `equipped_ids` is the source and `parts` is derived from it by
 * `resolve_parts`, so code that changes the ids directly must resolve again before it asks for
 * parts by type, category or model. Ids compare by bundle and brand only, so resolved and
 * unresolved ones match.
 */
#include "boat_model/part_inventory.h"

#include <algorithm>

#include "boat_model/parts_catalogue.h"

namespace kelvara {

// Throws if something is fitted while no catalogue is alive. Owned ids that are not fitted are not
// looked up, so they stay even if the catalogue lacks them.
void part_inventory::resolve_parts() {
  parts.clear();
  for (part_id& id : equipped_ids) {
    id.part = parts_catalogue::current().get_part(id);
    if (id.part) {
      parts.push_back(id.part);
    } else {
      std::erase(purchase_ids, id);
    }
  }
  // Done after the loop, since erasing inside it would invalidate the iteration.
  std::erase_if(equipped_ids, [](const part_id& id) { return id.part == nullptr; });
}

void part_inventory::add_part_id(const part_id& id) {
  equipped_ids.push_back(id);
  purchase_ids.push_back(id);
}

void part_inventory::purchase_part(const part& bought) {
  purchase_ids.push_back(bought.get_id());
}

// The old brand and the rivals go first, so at most one brand of the bundle is fitted afterwards.
// Displaced parts stay in `purchase_ids` and can be fitted again.
void part_inventory::equip_part(const part& fitted) {
  const metadata_part_bundle& bundle = *fitted.metadata;
  std::erase_if(equipped_ids, [&bundle](const part_id& id) {
    return id.id == bundle.name || bundle.removes(id.id);
  });
  equipped_ids.push_back(fitted.get_id());
  resolve_parts();
}

// `name` must not view a string held in the id lists, as those entries are erased while it is
// still needed.
void part_inventory::remove_part(std::string_view name) {
  const auto is_named = [name](const part_id& id) { return id.id == name; };
  std::erase_if(equipped_ids, is_named);
  std::erase_if(purchase_ids, is_named);
  std::erase_if(parts, [name](const part* entry) { return entry->metadata->name == name; });
}

void part_inventory::merge_equipped_with_purchases() {
  for (const part_id& id : equipped_ids) {
    if (!purchased(id)) {
      purchase_ids.push_back(id);
    }
  }
}

// Leaves out ids that are not resolved, though `equip_part` would drop those too.
std::vector<part_id> part_inventory::check_equipment(const part& candidate) const {
  std::vector<part_id> displaced;
  for (const part_id& id : equipped_ids) {
    if (id.part && candidate.metadata->removes(id.id)) {
      displaced.push_back(id);
    }
  }
  return displaced;
}

// The pointer leads into `equipped_ids` and lasts until that list changes.
const part_id* part_inventory::get_part_id(std::string_view name) const {
  const auto found = std::ranges::find(equipped_ids, name, &part_id::id);
  return found == equipped_ids.end() ? nullptr : &*found;
}

// Null means either that nothing of the bundle is fitted or that its id is not resolved yet.
const part* part_inventory::get_part(std::string_view name) const {
  const part_id* id = get_part_id(name);
  return id ? id->part : nullptr;
}

// The layout is fixed at i4, so models listed just for v6 or v8 are not found; `find_model` takes
// the layout instead.
const part* part_inventory::get_part(machine_part_type type) const {
  const auto found = std::ranges::find_if(parts, [type](const part* entry) {
    return entry->get_machine_part(type, engine_type::i4) != nullptr;
  });
  return found == parts.end() ? nullptr : *found;
}

const part* part_inventory::get_part_by_category(std::string_view category_id) const {
  const auto found = std::ranges::find_if(parts, [category_id](const part* entry) {
    return entry->metadata->category_id == category_id;
  });
  return found == parts.end() ? nullptr : *found;
}

const machine_part_data* part_inventory::find_model(machine_part_type type,
                                                    engine_type layout) const {
  for (const part* entry : parts) {
    if (const machine_part_data* model = entry->get_machine_part(type, layout)) {
      return model;
    }
  }
  return nullptr;
}

bool part_inventory::equipped(const part_id& id) const {
  return std::ranges::find(equipped_ids, id) != equipped_ids.end();
}

bool part_inventory::purchased(std::string_view name) const {
  return std::ranges::find(purchase_ids, name, &part_id::id) != purchase_ids.end();
}

bool part_inventory::purchased(const part_id& id) const {
  return std::ranges::find(purchase_ids, id) != purchase_ids.end();
}

}  // namespace kelvara
