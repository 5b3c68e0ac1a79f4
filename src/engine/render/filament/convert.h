#pragma once

#include <memory>
#include <vector>

#include <backend/BufferDescriptor.h>
#include <math/mat4.h>
#include <math/vec3.h>
#include <math/vec4.h>

#include "engine/render/mirror.h"

namespace kelvara::engine::gpu {

inline filament::math::float3 to_filament(vec3 v) {
  return {v.x, v.y, v.z};
}

inline filament::math::float4 to_filament(vec4 v) {
  return {v.x, v.y, v.z, v.w};
}

inline filament::math::mat4f to_filament(const mat4& m) {
  return filament::math::mat4f{to_filament(m[0]), to_filament(m[1]), to_filament(m[2]),
                               to_filament(m[3])};
}

/// Hands `items` to the driver's thread, which frees them once they are uploaded. `layout` is what
/// a pixel descriptor takes between the size and the callback.
template <typename Descriptor = filament::backend::BufferDescriptor, typename T, typename... Layout>
Descriptor hand_over(std::vector<T> items, Layout... layout) {
  auto owned = std::make_unique<std::vector<T>>(std::move(items));
  const void* data = owned->data();
  const std::size_t size = owned->size() * sizeof(T);
  const auto release = [](void*, std::size_t, void* user) {
    std::unique_ptr<std::vector<T>>{static_cast<std::vector<T>*>(user)};
  };
  return Descriptor{data, size, layout..., release, owned.release()};
}

}  // namespace kelvara::engine::gpu
