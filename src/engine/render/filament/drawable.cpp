/*
 * Turns one visible mesh into one Filament renderable and refreshes it on each update. Slots that
 * have a material become primitives; if those slots, the bone count or the presence of morphs
 * differ from last time, the renderable is rebuilt. Rebuilding clears the upload mark, which makes
 * the geometry step run next, and the pose is written last. Positions and matrices pass through
 * mirrored on their way to Filament.
 */
#include "engine/render/filament/drawable.h"

#include <filament/Box.h>
#include <filament/TransformManager.h>

#include "engine/render/filament/convert.h"

namespace kelvara::engine::gpu {
namespace {

constexpr auto triangles = filament::RenderableManager::PrimitiveType::TRIANGLES;
constexpr std::size_t max_bones = 255;

filament::Box box_of(const mesh& shape) {
  // Filament takes a box with no thickness for an empty one.
  constexpr float margin = 0.001f;
  // A flat 2 by 0 by 2 mesh gets half extents of 1.001, 0.001 and 1.001.
  const vec3 half = shape.bounds().size() * 0.5f + margin;
  return {to_filament(mirrored(shape.bounds().center())), to_filament(half)};
}

// Each matrix takes a vertex from its bind pose to the joint's pose, in the mesh's own space
// because the renderable's transform is applied afterwards. A bone that is null or past the end of
// the renderer's list keeps the identity that mat4f starts with. The count must not exceed the
// mesh's inverse bind poses, which are indexed unchecked.
std::vector<filament::math::mat4f> bone_matrices(const mesh_renderer& renderer, std::size_t count) {
  const mat4 to_mesh = glm::inverse(renderer.object().world_matrix());
  std::vector<filament::math::mat4f> matrices(count);
  for (std::size_t bone = 0; bone < std::min(count, renderer.bones.size()); ++bone) {
    if (const scene_object* joint = renderer.bones[bone]) {
      const mat4& bind = renderer.mesh->inverse_bind_poses[bone];
      matrices[bone] = to_filament(mirrored(to_mesh * joint->world_matrix() * bind));
    }
  }
  return matrices;
}

}  // namespace

drawable::drawable(filament::Engine& engine, filament::Scene& scene)
    : engine_{engine}, scene_{scene}, renderables_{engine.getRenderableManager()}, entity_{engine} {
  engine.getTransformManager().create(entity_);
  scene.addEntity(entity_);
}

drawable::~drawable() {
  // The entity member is destroyed after this body, so the scene lets go of it first.
  scene_.remove(entity_);
}

void drawable::update(const visible_mesh& source, const mesh_buffers& buffers,
                      std::span<filament::MaterialInstance* const> materials) {
  const mesh& shape = *source.renderer->mesh;
  std::vector<std::size_t> slots;
  for (std::size_t slot = 0; slot < materials.size(); ++slot) {
    if (materials[slot] != nullptr) {
      slots.push_back(slot);
    }
  }
  if (slots.empty()) {
    // An empty list cannot match the next non-empty one, so the renderable is built again when a
    // material returns.
    slots_.clear();
    renderables_.destroy(entity_);
    return;
  }
  const structure wanted{slots.size(), std::min(shape.inverse_bind_poses.size(), max_bones),
                         !shape.morph_targets.empty()};
  // Slots {0, 2} and {1, 2} have the same structure but draw different index ranges, so the lists
  // are compared too.
  if (wanted != structure_ || slots != slots_) {
    slots_ = std::move(slots);
    rebuild(wanted, buffers);
  }

  const instance renderable = renderables_.getInstance(entity_);
  if (upload_ != buffers.upload()) {
    write_geometry(renderable, shape, buffers);
  }
  for (std::size_t primitive = 0; primitive < slots_.size(); ++primitive) {
    renderables_.setMaterialInstanceAt(renderable, primitive, materials[slots_[primitive]]);
  }
  const int order = std::clamp(source.renderer->draw_order, 0, mesh_renderer::last_draw_order);
  renderables_.setPriority(renderable, static_cast<std::uint8_t>(order));
  renderables_.setCastShadows(renderable, source.casts_shadow);
  renderables_.setReceiveShadows(renderable, source.receives_shadow);
  // Shadow casters are the only meshes that get here without being in view.
  renderables_.setCulling(renderable, source.casts_shadow && !shape.skinned());
  write_pose(renderable, source);
}

void drawable::rebuild(const structure& wanted, const mesh_buffers& buffers) {
  structure_ = wanted;
  // Makes update write the index ranges and the box, which the new renderable lacks; this relies
  // on upload() not being zero.
  upload_ = 0;
  filament::RenderableManager::Builder builder{wanted.primitives};
  for (std::size_t primitive = 0; primitive < wanted.primitives; ++primitive) {
    builder.geometry(primitive, triangles, buffers.vertices(), buffers.indices());
  }
  if (wanted.bones > 0) {
    builder.skinning(wanted.bones);
  }
  renderables_.destroy(entity_);
  builder.morphing(wanted.morphs).boundingBox({{}, {1, 1, 1}}).build(engine_, entity_);
}

void drawable::write_geometry(instance renderable, const mesh& shape, const mesh_buffers& buffers) {
  upload_ = buffers.upload();
  for (std::size_t primitive = 0; primitive < slots_.size(); ++primitive) {
    const submesh run = shape.slot(slots_[primitive]);
    renderables_.setGeometryAt(renderable, primitive, triangles, buffers.vertices(),
                               buffers.indices(), run.first_index, run.index_count);
  }
  renderables_.setAxisAlignedBoundingBox(renderable, box_of(shape));
}

void drawable::write_pose(instance renderable, const visible_mesh& source) {
  auto& transforms = engine_.getTransformManager();
  transforms.setTransform(transforms.getInstance(entity_), to_filament(mirrored(source.placement)));
  if (structure_.morphs) {
    const auto& weights = source.renderer->morph_weights;
    renderables_.setMorphWeights(renderable, {weights[0], weights[1], weights[2], weights[3]});
  }
  if (structure_.bones > 0) {
    const auto matrices = bone_matrices(*source.renderer, structure_.bones);
    renderables_.setBones(renderable, matrices.data(), matrices.size());
  }
}

}  // namespace kelvara::engine::gpu
