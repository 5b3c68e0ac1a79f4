#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "boat_model/engine_type.h"
#include "boat_model/parts_catalogue.h"
#include "framework/prelude.h"

namespace kelvara {

class boat;
class engine_model;
class objectPooler;

/// The parts catalogue, and the pools that boats, engines and part models are taken from. The pools
/// start empty and grow, so a model is read from disk when it is first shown.
class zu_machine : public component {
 public:
  /// Makes the pool of a catalogue model and returns its template.
  std::function<machine_part&(const machine_part_data&)> make_part_template;
  objectPooler* boat = nullptr;
  std::map<engine_type, objectPooler*> engine_list;
  scene_object* pooled_machine_parts = nullptr;

  /// Also reached as `parts_catalogue::current()`.
  std::optional<parts_catalogue> catalogue;
  std::map<std::string, machine_part*, std::less<>> machine_part_dictionary;

  /// Reads the catalogue and links each of its parts to the pools of its models.
  void load_metadata();

  /// An empty, locked boat on `parent`. It stays the caller's even while it is hidden.
  kelvara::boat& get_boat(scene_object& parent);
  /// An active, empty engine until its `release`; null for a layout that has no model.
  engine_model* get_engine(engine_type type);

 private:
  machine_part* template_of(const machine_part_data& model);
};

}  // namespace kelvara
