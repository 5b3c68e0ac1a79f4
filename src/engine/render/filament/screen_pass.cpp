/*
 * Draws the 3D picture and the interface over it as flat triangles in one orthographic view. A
 * frame runs `paint`, `prepare`, `render`: `paint` refills `list_` and finds out whether the
 * interface hides the world, `prepare` uploads the list and rebuilds both renderables, and
 * `render` clears and draws. Picture and interface share one vertex and one index buffer.
 * `prepare` appends to the list that `paint` cleared, so each `prepare` needs its own `paint`
 * before it.
 */
#include "engine/render/filament/screen_pass.h"

#include <bit>

#include <filament/RenderableManager.h>
#include <filament/TextureSampler.h>
#include <filament/Viewport.h>

#include "engine/core/world.h"
#include "engine/render/filament/convert.h"
#include "engine/render/render_settings.h"

namespace kelvara::engine::gpu {
namespace {

using filament::RenderableManager;
using filament::VertexAttribute;

constexpr auto triangles = RenderableManager::PrimitiveType::TRIANGLES;

// One triangle that overhangs the screen has no seam across it. A render target's bottom row
// comes first, so here v runs upwards.
void add_screen_triangle(draw_list& list, vec2 screen_size) {
  // On a screen of 800 by 600 the corners lie at (0, 0), (1600, 0) and (0, 1200). The long side
  // passes through (800, 600), where the texture coordinates are (1, 1), so the screen shows
  // exactly the range from 0 to 1.
  for (const vec2& corner : {vec2{0, 0}, vec2{2, 0}, vec2{0, 2}}) {
    // Read before the vertex is added, the size is that vertex's own index, behind those of the
    // interface.
    list.indices.push_back(static_cast<std::uint32_t>(list.vertices.size()));
    list.vertices.push_back({corner * screen_size, corner});
  }
}

filament::VertexBuffer* build_vertex_buffer(filament::Engine& engine, std::size_t count) {
  using element = filament::VertexBuffer::AttributeType;
  // The stride is held in eight bits, so a `draw_vertex` must stay under 256 bytes.
  constexpr std::uint8_t stride = sizeof(draw_vertex);
  return filament::VertexBuffer::Builder()
      .vertexCount(static_cast<std::uint32_t>(count))
      .bufferCount(1)
      .attribute(VertexAttribute::POSITION, 0, element::FLOAT2, offsetof(draw_vertex, position),
                 stride)
      .attribute(VertexAttribute::UV0, 0, element::FLOAT2, offsetof(draw_vertex, uv), stride)
      .attribute(VertexAttribute::COLOR, 0, element::UBYTE4, offsetof(draw_vertex, rgba), stride)
      .normalized(VertexAttribute::COLOR)
      .build(engine);
}

// No bounding box is given, which Filament accepts only while culling and shadows are off.
RenderableManager::Builder flat_renderable(std::size_t primitives) {
  RenderableManager::Builder builder{primitives};
  builder.culling(false).castShadows(false).receiveShadows(false);
  return builder;
}

}  // namespace

screen_pass::screen_pass(filament::Engine& engine, shader_library& shaders, texture_store& textures)
    : engine_{engine},
      shaders_{shaders},
      textures_{textures},
      stage_{engine},
      picture_material_{own(engine, shaders.get("present").program->createInstance())},
      picture_entity_{engine},
      interface_entity_{engine} {
  // Colours reach the window as the materials put them out, without Filament's tone mapping.
  stage_.view->setPostProcessingEnabled(false);
  stage_.view->setShadowingEnabled(false);
  // The entities join the scene once and stay; `prepare` only takes away and rebuilds the
  // renderables on them.
  stage_.scene->addEntity(picture_entity_);
  stage_.scene->addEntity(interface_entity_);
}

void screen_pass::paint(ivec2 screen_size) {
  list_.vertices.clear();
  list_.indices.clear();
  list_.batches.clear();
  if (const auto& paint = the<screen_layer>().paint) {
    paint(list_);
  }
  // Whatever lies under an opaque backdrop would only be shaded to be painted over.
  const std::optional<std::size_t> cover = cover_.last_covering(list_, vec2{screen_size});
  hides_world_ = cover.has_value();
  if (cover) {
    // The covering batch itself stays: if it is number 2 of 5, batches 0 and 1 go and three
    // remain. Vertices and indices are left alone, so the `first_index` of the remaining batches
    // still holds.
    list_.batches.erase(list_.batches.begin(),
                        list_.batches.begin() + static_cast<std::ptrdiff_t>(*cover));
  }
}

void screen_pass::prepare(const filament::Texture* picture, ivec2 screen_size) {
  const glm::uvec2 size{screen_size};
  stage_.view->setViewport({0, 0, size.x, size.y});
  // One unit is one pixel, with the origin at the bottom left and y upwards.
  stage_.camera.setProjection(filament::Camera::Projection::ORTHO, 0, size.x, 0, size.y, -1, 1);

  // Must be read before the triangle is added: after 30 interface indices, the picture's are 30 to
  // 32. No batch refers to them. `interface` returns the same list, so frames have to be compared
  // before `prepare`, as `renderer::draw` does.
  const auto picture_index = static_cast<std::uint32_t>(list_.indices.size());
  add_screen_triangle(list_, screen_size);

  // The old renderables refer to buffers that `upload` may replace, so they go first. This also
  // leaves nothing of the last frame behind when `show_picture` or `show_interface` returns early.
  engine_.getRenderableManager().destroy(picture_entity_);
  engine_.getRenderableManager().destroy(interface_entity_);
  upload();
  show_picture(picture, picture_index, screen_size);
  show_interface();
}

void screen_pass::render(filament::Renderer& renderer) {
  renderer.setClearOptions({.clearColor = {0, 0, 0, 1}, .clear = true});
  renderer.render(stage_.view.get());
}

void screen_pass::upload() {
  if (!vertices_ || vertices_->getVertexCount() < list_.vertices.size()) {
    // Rounding up to a power of two spares a new buffer for each small growth: 300 vertices get
    // room for 512. The screen triangle is already in the list, so the size is never zero.
    vertices_ = own(engine_, build_vertex_buffer(engine_, std::bit_ceil(list_.vertices.size())));
  }
  if (!indices_ || indices_->getIndexCount() < list_.indices.size()) {
    const auto capacity = static_cast<std::uint32_t>(std::bit_ceil(list_.indices.size()));
    indices_ = own(engine_, filament::IndexBuffer::Builder()
                                .indexCount(capacity)
                                .bufferType(filament::IndexBuffer::IndexType::UINT)
                                .build(engine_));
  }
  vertices_->setBufferAt(engine_, 0, hand_over(list_.vertices));
  indices_->setBuffer(engine_, hand_over(list_.indices));
}

void screen_pass::show_picture(const filament::Texture* picture, std::uint32_t first_index,
                               ivec2 screen_size) {
  if (picture == nullptr || hides_world_) {
    return;
  }
  const filament::TextureSampler smooth{filament::TextureSampler::MagFilter::LINEAR};
  picture_material_->setParameter("picture", picture, smooth);
  const auto& settings = the<render_settings>();
  // A negative setting counts as no vignette.
  picture_material_->setParameter("vignette", std::max(settings.vignette, 0.0f));
  // A picture drawn at the window's size is shown as it is; a smaller one is enlarged with care.
  const bool enlarged = picture->getWidth() < static_cast<std::uint32_t>(screen_size.x);
  picture_material_->setParameter("sharpen", enlarged ? 1.0f : 0.0f);
  flat_renderable(1)
      .geometry(0, triangles, vertices_.get(), indices_.get(), first_index, 3)
      .material(0, picture_material_.get())
      .build(engine_, picture_entity_);
}

void screen_pass::show_interface() {
  if (list_.batches.empty()) {
    return;
  }
  // The texture is a parameter of the material instance, so batches drawn in the same frame cannot
  // share one. The pool grows to the largest number of batches so far and is reused by position.
  while (batch_materials_.size() < list_.batches.size()) {
    batch_materials_.push_back(own(engine_, shaders_.get("screen").program->createInstance()));
  }
  RenderableManager::Builder builder = flat_renderable(list_.batches.size());
  for (std::size_t index = 0; index < list_.batches.size(); ++index) {
    const draw_batch& batch = list_.batches[index];
    // Bound anew each frame, because the batch at this position may have had another texture last
    // time.
    textures_.bind(*batch_materials_[index], "picture", batch.texture, texel_use::screen);
    // The blend order repeats the position in the list, so later batches are painted over earlier
    // ones.
    builder
        .geometry(index, triangles, vertices_.get(), indices_.get(), batch.first_index,
                  batch.index_count)
        .blendOrder(index, static_cast<std::uint16_t>(index))
        .material(index, batch_materials_[index].get());
  }
  builder.build(engine_, interface_entity_);
}

}  // namespace kelvara::engine::gpu
