#pragma once

#include <map>
#include <span>
#include <string_view>

namespace kelvara::engine::gpu {

/// The compiled shaders that the build links in, by name; see shaders.cmake.
const std::map<std::string_view, std::span<const char>>& shader_packages();

}  // namespace kelvara::engine::gpu
