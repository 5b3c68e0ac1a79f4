/*
 * Builds and reworks four-channel, eight-bit pictures held row by row. New pictures start in
 * white_picture, and the functions that fill them reach pixels through pixel_at, whose clamping
 * lets them read past an edge without special cases. Clear pixels still carry a colour, which
 * matters once a picture is filtered.
 */
#include "engine/ui/paint/pixels.h"

#include <algorithm>
#include <array>

namespace kelvara::engine::ui {
namespace {

constexpr int channels = 4;
constexpr int alpha = 3;

/// Coordinates beyond the edge give the pixel at the edge.
template <typename Picture>
auto* pixel_at(Picture& picture, int x, int y) {
  // The picture must have at least one pixel, or the clamp's range would be upside down.
  x = std::clamp(x, 0, picture.width - 1);
  y = std::clamp(y, 0, picture.height - 1);
  return picture.pixels.data() + (static_cast<std::ptrdiff_t>(y) * picture.width + x) * channels;
}

/// Weighted by alpha, so that the colour of clear pixels counts for nothing.
void average(const std::array<const std::uint8_t*, 4>& sources, std::uint8_t* target) {
  const auto& [a, b, c, d] = sources;
  // With alphas 255, 0, 0, 0 and a first red of 200, the weight is 255, the alpha becomes 64 and
  // the red stays 200. At a weight of 0 the loop is skipped and the target keeps its colour.
  const int weight = a[alpha] + b[alpha] + c[alpha] + d[alpha];
  target[alpha] = static_cast<std::uint8_t>((weight + 2) / 4);
  for (int i = 0; weight > 0 && i < alpha; ++i) {
    const int sum = a[i] * a[alpha] + b[i] * b[alpha] + c[i] * c[alpha] + d[i] * d[alpha];
    target[i] = static_cast<std::uint8_t>((sum + weight / 2) / weight);
  }
}

}  // namespace

texture white_picture(ivec2 size, std::uint8_t opacity) {
  texture picture{.width = size.x, .height = size.y};
  picture.pixels.assign(static_cast<std::size_t>(size.x) * size.y * channels, 255);
  for (std::size_t i = alpha; i < picture.pixels.size(); i += channels) {
    picture.pixels[i] = opacity;
  }
  return picture;
}

texture picture_of_coverage(std::span<const std::uint8_t> coverage, ivec2 size, int border) {
  texture picture = white_picture(size + 2 * border, 0);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      // Only the alpha is written, so the colour stays white under partial coverage and in the
      // border alike.
      pixel_at(picture, x + border, y + border)[alpha] = coverage[y * size.x + x];
    }
  }
  return picture;
}

texture halved(const texture& picture) {
  // Rounds up: a width of 5 gives 3, and the last column averages column 4 with itself.
  texture half = white_picture((ivec2{picture.width, picture.height} + 1) / 2, 0);
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      average({pixel_at(picture, 2 * x, 2 * y), pixel_at(picture, 2 * x + 1, 2 * y),
               pixel_at(picture, 2 * x, 2 * y + 1), pixel_at(picture, 2 * x + 1, 2 * y + 1)},
              pixel_at(half, x, y));
    }
  }
  return half;
}

texture with_repeated_edge(const texture& picture) {
  texture padded = white_picture({picture.width + 2, picture.height + 2}, 0);
  for (int y = 0; y < padded.height; ++y) {
    for (int x = 0; x < padded.width; ++x) {
      std::copy_n(pixel_at(picture, x - 1, y - 1), channels, pixel_at(padded, x, y));
    }
  }
  return padded;
}

// Alpha stays 0 on the pixels filled in, so they never serve as a source themselves and the colour
// spreads by exactly one pixel, whatever the scan order.
void spread_color(texture& picture) {
  constexpr std::array<ivec2, 8> around{
      {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      std::uint8_t* pixel = pixel_at(picture, x, y);
      for (std::size_t i = 0; pixel[alpha] == 0 && i < around.size(); ++i) {
        const std::uint8_t* neighbour = pixel_at(picture, x + around[i].x, y + around[i].y);
        if (neighbour[alpha] != 0) {
          std::copy_n(neighbour, alpha, pixel);
          break;
        }
      }
    }
  }
}

// Replaces the target's pixels, alpha included, without blending. The whole picture must fit,
// because only the start of each row is clamped.
void paste(const texture& picture, texture& target, ivec2 top_left) {
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(pixel_at(picture, 0, y), picture.width * channels,
                pixel_at(target, top_left.x, top_left.y + y));
  }
}

}  // namespace kelvara::engine::ui
