#pragma once

#include <span>

#include "engine/core/math.h"
#include "engine/render/texture.h"

// What the atlas does to pictures.

namespace kelvara::engine::ui {

texture white_picture(ivec2 size, std::uint8_t alpha);
/// White, with the coverage as its alpha, inside a clear border.
texture picture_of_coverage(std::span<const std::uint8_t> coverage, ivec2 size, int border);
texture halved(const texture& picture);
/// One pixel larger on every side.
texture with_repeated_edge(const texture& picture);

/// Gives clear pixels the colour of a visible neighbour, so that filtering leaves no dark rim.
void spread_color(texture& picture);
void paste(const texture& picture, texture& target, ivec2 top_left);

}  // namespace kelvara::engine::ui
