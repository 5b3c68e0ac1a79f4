#pragma once

#include <memory>
#include <vector>

#include <tiny_gltf.h>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

/// The steps from a parsed glTF file to a model. Game space is glTF's with x mirrored.
namespace kelvara::engine::gltf {

/// An accessor's numbers, of whatever stored type, with its sparse changes applied.
std::vector<float> read_numbers(const tinygltf::Model& file, int accessor);

/// All the primitives as one mesh with a slot for each; `skin` may be null.
std::shared_ptr<const mesh> read_mesh(const tinygltf::Model& file, const tinygltf::Mesh& source,
                                      const tinygltf::Skin* skin);

/// The file's images must still hold their encoded bytes.
std::vector<std::shared_ptr<material>> read_materials(const tinygltf::Model& file);

}  // namespace kelvara::engine::gltf
