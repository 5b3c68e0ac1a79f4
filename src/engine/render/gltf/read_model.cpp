/*
 * Turns a binary glTF file into a model. The materials are read first, then one model node for
 * each file node, in file order, and last the roots of the chosen scene. Nodes name their children
 * and bones by index into that list, so its order must not change.
 */
#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/render/gltf/gltf.h"
#include "engine/render/mirror.h"
#include "engine/render/model.h"

namespace kelvara::engine {
namespace {

// Stands in for tinygltf's image decoder, so that textures are all decoded in one way.
bool keep_encoded(tinygltf::Image* image, int, std::string*, std::string*, int, int,
                  const unsigned char* encoded, int size, void*) {
  // The image ends up holding its encoded bytes rather than pixels; its width and height are not
  // set here.
  image->image.assign(encoded, encoded + size);
  return true;
}

tinygltf::Model parse_file(std::span<const std::uint8_t> contents) {
  tinygltf::TinyGLTF parser;
  parser.SetImageLoader(keep_encoded, nullptr);
  tinygltf::Model file;
  std::string problem;
  std::string warning;
  if (!parser.LoadBinaryFromMemory(&file, &problem, &warning, contents.data(),
                                   static_cast<unsigned>(contents.size()))) {
    throw std::runtime_error{problem};
  }
  return file;
}

// A node may hold a matrix or separate parts; a part that is given replaces what the matrix
// yielded. Mirroring comes last, so that both forms pass through the same conversion.
void read_pose(const tinygltf::Node& source, model_node& node) {
  if (!source.matrix.empty()) {
    vec3 skew;
    vec4 perspective;
    glm::decompose(mat4{glm::make_mat4(source.matrix.data())}, node.scale, node.rotation,
                   node.position, skew, perspective);
  }
  if (!source.translation.empty()) {
    node.position = glm::make_vec3(source.translation.data());
  }
  if (!source.rotation.empty()) {
    const vec4 xyzw = glm::make_vec4(source.rotation.data());
    // glTF stores x, y, z, w, but this constructor takes w first: {0, 0, 0, 1} gives w = 1, which
    // is no rotation.
    node.rotation = {xyzw.w, xyzw.x, xyzw.y, xyzw.z};
  }
  if (!source.scale.empty()) {
    node.scale = glm::make_vec3(source.scale.data());
  }
  node.position = mirrored(node.position);
  node.rotation = mirrored(node.rotation);
}

// Reads a file's nodes; those that use one mesh share it.
class node_reader {
 public:
  node_reader(const tinygltf::Model& file, const std::vector<std::shared_ptr<material>>& materials)
      : file_{file}, materials_{materials}, meshes_(file.meshes.size()) {}

  model_node read(const tinygltf::Node& source) {
    model_node node;
    node.name = source.name;
    node.children = node_indices(source.children);
    read_pose(source, node);
    if (source.mesh >= 0) {
      read_surface(source, node);
    }
    return node;
  }

  std::vector<std::size_t> node_indices(const std::vector<int>& indices) const {
    // A negative index wraps to a huge number in this conversion, so the one comparison below also
    // catches -1.
    std::vector<std::size_t> checked{indices.begin(), indices.end()};
    if (std::ranges::any_of(checked, [this](std::size_t at) { return at >= file_.nodes.size(); })) {
      throw std::runtime_error{"it names a node that is not there"};
    }
    return checked;
  }

 private:
  void read_surface(const tinygltf::Node& source, model_node& node) {
    const tinygltf::Mesh& shape = file_.meshes.at(source.mesh);
    const tinygltf::Skin* skin = source.skin >= 0 ? &file_.skins.at(source.skin) : nullptr;
    if (!meshes_[source.mesh]) {
      meshes_[source.mesh] = gltf::read_mesh(file_, shape, skin);
    }
    node.mesh = meshes_[source.mesh];
    for (const tinygltf::Primitive& primitive : shape.primitives) {
      node.materials.push_back(primitive.material >= 0 ? materials_.at(primitive.material)
                                                       : std::make_shared<material>());
    }
    if (skin != nullptr) {
      node.bones = node_indices(skin->joints);
    }
  }

  const tinygltf::Model& file_;
  const std::vector<std::shared_ptr<material>>& materials_;
  std::vector<std::shared_ptr<const mesh>> meshes_;
};

}  // namespace

model model::parse(std::span<const std::uint8_t> file) {
  const tinygltf::Model source = parse_file(file);
  model result;
  result.materials = gltf::read_materials(source);
  // The reader keeps references to both, so the materials must be read first and stay in place
  // while it works.
  node_reader reader{source, result.materials};
  for (const tinygltf::Node& node : source.nodes) {
    result.nodes.push_back(reader.read(node));
  }
  // defaultScene is -1 when the file names none, and the first scene is then used. A file with no
  // scenes throws here.
  result.roots = reader.node_indices(source.scenes.at(std::max(source.defaultScene, 0)).nodes);
  return result;
}

}  // namespace kelvara::engine
