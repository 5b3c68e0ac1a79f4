/*
 * Turns a parsed node tree into scene objects in two passes, objects first and renderers second,
 * because a renderer's bones may be nodes that are built after its own.
 */
#include "engine/render/model.h"

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

namespace kelvara::engine {
namespace {

// Records in `built` the object that each node became.
void build_node(const model& source, std::size_t index, scene_object& parent,
                std::vector<scene_object*>& built) {
  const model_node& node = source.nodes[index];
  scene_object& object = parent.add_child(node.name, node.position);
  object.set_local_rotation(node.rotation);
  object.set_local_scale(node.scale);
  built[index] = &object;
  for (const std::size_t child : node.children) {
    build_node(source, child, object, built);
  }
}

}  // namespace

void model::build_under(scene_object& parent) const {
  // Slots are indexed as `nodes` is and start null, so one that is still null in the second pass
  // marks a node that no root reaches.
  std::vector<scene_object*> built(nodes.size());
  for (const std::size_t root : roots) {
    build_node(*this, root, parent, built);
  }
  for (std::size_t index = 0; index < nodes.size(); ++index) {
    const model_node& node = nodes[index];
    if (!node.mesh || built[index] == nullptr) {
      continue;
    }
    auto& renderer = built[index]->add<mesh_renderer>();
    renderer.mesh = node.mesh;
    renderer.materials = node.materials;
    // The order is kept, so a bone's place in the renderer's list matches its place in the node's.
    for (const std::size_t bone : node.bones) {
      renderer.bones.push_back(built[bone]);
    }
  }
}

}  // namespace kelvara::engine
