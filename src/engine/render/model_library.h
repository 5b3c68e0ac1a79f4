#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/system.h"
#include "engine/render/model.h"

namespace kelvara::engine {

/// The models under assets/models, by names such as "props/buoy", each read once:
/// `the<model_library>()`.
class model_library : public system {
 public:
  bool exists(const std::string& name) const;
  /// A missing or broken model logs an error, once, and is null.
  const model* find(const std::string& name);
  /// A new child of `parent`, named as the file ("buoy"), with the model's nodes below it; they
  /// share the model's meshes and materials. It stays empty when the model is missing.
  scene_object& instantiate(const std::string& name, scene_object& parent);

 private:
  std::map<std::string, std::optional<model>> loaded_;
};

}  // namespace kelvara::engine
