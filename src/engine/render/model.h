#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace kelvara::engine {

class scene_object;

struct model_node {
  std::string name;
  vec3 position;
  quat rotation = no_rotation;
  vec3 scale{1};
  std::vector<std::size_t> children;  // indices into the model's nodes, as are the bones
  std::vector<std::size_t> bones;
  std::shared_ptr<const engine::mesh> mesh;
  std::vector<std::shared_ptr<material>> materials;
};

/// A model file in game space, from which any number of scene objects can be made.
struct model {
  std::vector<model_node> nodes;
  std::vector<std::size_t> roots;
  /// In the file's order, under the file's names.
  std::vector<std::shared_ptr<material>> materials;

  /// From the bytes of a .glb file. Throws `std::runtime_error` when they cannot be used.
  static model parse(std::span<const std::uint8_t> file);

  /// Adds the root nodes, and all below them, as children of `parent`.
  void build_under(scene_object& parent) const;
};

}  // namespace kelvara::engine
