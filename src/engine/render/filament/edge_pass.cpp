/*
 * Draws one triangle over an offscreen target the size of the picture, with the edges shader as
 * its material. Call prepare first: it makes or keeps the target and points the filter at the
 * picture, after which render fills the target and smoothed can be read. Before the first prepare
 * there is no smoothed texture to return. The geometry, camera and material instance are made
 * once, in the constructor, and do not depend on the picture's size.
 */
#include "engine/render/filament/edge_pass.h"

#include <array>

#include <filament/RenderableManager.h>
#include <filament/TextureSampler.h>
#include <filament/Viewport.h>

#include "engine/render/filament/convert.h"

namespace kelvara::engine::gpu {
namespace {

struct corner {
  vec2 position;
  vec2 uv;
};

// One triangle that overhangs the picture, in a view that spans 0 to 1 both ways.
const std::vector<corner> triangle{{{0, 0}, {0, 0}}, {{2, 0}, {2, 0}}, {{0, 2}, {0, 2}}};

filament::VertexBuffer* build_vertices(filament::Engine& engine) {
  using filament::VertexAttribute;
  using element = filament::VertexBuffer::AttributeType;
  constexpr std::uint8_t stride = sizeof(corner);
  filament::VertexBuffer* vertices =
      filament::VertexBuffer::Builder()
          .vertexCount(static_cast<std::uint32_t>(triangle.size()))
          .bufferCount(1)
          .attribute(VertexAttribute::POSITION, 0, element::FLOAT2, offsetof(corner, position),
                     stride)
          .attribute(VertexAttribute::UV0, 0, element::FLOAT2, offsetof(corner, uv), stride)
          .build(engine);
  // Passes a copy, because hand_over takes its vector by value and the driver frees that one
  // later.
  vertices->setBufferAt(engine, 0, hand_over(triangle));
  return vertices;
}

filament::IndexBuffer* build_indices(filament::Engine& engine) {
  filament::IndexBuffer* indices = filament::IndexBuffer::Builder()
                                       .indexCount(3)
                                       .bufferType(filament::IndexBuffer::IndexType::USHORT)
                                       .build(engine);
  // The element type must stay 16 bits wide to match USHORT above.
  indices->setBuffer(engine, hand_over(std::vector<std::uint16_t>{0, 1, 2}));
  return indices;
}

}  // namespace

// cover_ is declared last and so destroyed first, before the buffers and the material instance
// that it draws with.
edge_pass::edge_pass(filament::Engine& engine, shader_library& shaders)
    : engine_{engine},
      stage_{engine},
      vertices_{own(engine, build_vertices(engine))},
      indices_{own(engine, build_indices(engine))},
      filter_{own(engine, shaders.get("edges").program->createInstance())},
      cover_{engine} {
  stage_.view->setPostProcessingEnabled(false);
  stage_.view->setShadowingEnabled(false);
  // The positions have two components, so z is 0 and lies between the planes at -1 and 1.
  stage_.camera.setProjection(filament::Camera::Projection::ORTHO, 0, 1, 0, 1, -1, 1);
  filament::RenderableManager::Builder{1}
      .geometry(0, filament::RenderableManager::PrimitiveType::TRIANGLES, vertices_.get(),
                indices_.get(), 0, 3)
      .material(0, filter_.get())
      .culling(false)
      .castShadows(false)
      .receiveShadows(false)
      .build(engine, cover_);
  stage_.scene->addEntity(cover_);
}

void edge_pass::prepare(const filament::Texture& picture) {
  resize({picture.getWidth(), picture.getHeight()});
  // The filter reads whole pixels by their index, and blends between them along an edge.
  const filament::TextureSampler blend{filament::TextureSampler::MagFilter::LINEAR};
  filter_->setParameter("picture", &picture, blend);
}

void edge_pass::render(filament::Renderer& renderer) {
  // The triangle covers the whole view, its long edge just touching the corner (1, 1), so no old
  // contents show through.
  renderer.setClearOptions({.clear = false});
  renderer.render(stage_.view.get());
}

void edge_pass::resize(glm::uvec2 size) {
  using filament::Texture;
  // A picture of unchanged size keeps its texture, so nothing is allocated from frame to frame.
  if (smoothed_ && smoothed_->getWidth() == size.x && smoothed_->getHeight() == size.y) {
    return;
  }
  // The target refers to the old texture, so it goes first.
  target_.reset();
  smoothed_ = own(engine_, Texture::Builder()
                               .width(size.x)
                               .height(size.y)
                               .format(Texture::InternalFormat::RGBA8)
                               .usage(Texture::Usage::COLOR_ATTACHMENT | Texture::Usage::SAMPLEABLE)
                               .build(engine_));
  target_ = own(engine_, filament::RenderTarget::Builder()
                             .texture(filament::RenderTarget::COLOR, smoothed_.get())
                             .build(engine_));
  stage_.view->setRenderTarget(target_.get());
  stage_.view->setViewport({0, 0, size.x, size.y});
}

}  // namespace kelvara::engine::gpu
