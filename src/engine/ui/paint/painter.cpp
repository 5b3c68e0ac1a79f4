// The painter's shapes and pictures. Edges are smoothed by a rim, one pixel wide, that fades out.

#include "engine/ui/paint/painter.h"

#include <array>

#include "engine/ui/paint/atlas.h"
#include "engine/ui/paint/triangle_sink.h"

namespace kelvara::engine::ui {

// Turns shapes and pictures into triangles for the sink. Shapes with soft edges take a contour,
// and fill() or stroke() chooses the steps across its edge that bands() joins into triangles;
// rectangles, blends and pictures send their corners directly. Points stay in the element's
// coordinates until `transform` is applied to a vertex, while `clip` is in screen pixels. A
// texture is chosen with use_white() or use() before the vertices that refer to it are added.
// Painters and their copies hold plain pointers, so the sink and the atlas must outlive them.
painter::painter(triangle_sink& sink, atlas& pictures, const box& screen)
    : clip(screen), sink_(&sink), atlas_(&pictures) {}

// The clip is an upright box on the screen, so a rotated area clips to the box that encloses it.
painter painter::clipped_to(const box& area) const {
  painter inner = *this;
  inner.clip = clip.overlap(transform.enclose(snapped(area)));
  return inner;
}

box painter::snapped(const box& area) const {
  if (!transform.upright()) {
    return area;
  }
  // The size is rounded by itself, so that it does not flicker as the box moves.
  const vec2 corner = glm::round(transform.apply(area.min));
  // A box 10.4 wide is 10 pixels wide wherever it lies, while rounding both edges would give 11 at
  // 3.3 and 10 at 3.7.
  const vec2 size = transform.basis * area.size();
  // The sign is put back after rounding, so that a flipped axis stays flipped, and a thin box
  // keeps at least one pixel.
  const vec2 whole_size = glm::sign(size) * glm::max(glm::round(glm::abs(size)), 1.0f);
  return {transform.undo(corner), transform.undo(corner + whole_size)};
}

void painter::bands(const contour& path, std::span<const contour_step> steps, const ink_at& ink,
                    bool closed, bool solid) {
  if (path.size() < 2) {
    return;
  }
  const vec2 white = sink_->use_white();
  std::vector<sink_vertex> vertices;
  vertices.reserve(path.size() * steps.size());
  for (const auto& [point, normal] : path) {
    const color here = ink(point) * tint;
    for (const auto& [offset, alpha] : steps) {
      vertices.push_back(
          {transform.apply(point + normal * offset), white, here.with_alpha(here.a * alpha)});
    }
  }

  const auto count = static_cast<std::uint32_t>(path.size());
  const auto stride = static_cast<std::uint32_t>(steps.size());
  std::vector<std::uint32_t> indices;
  // A fan from the first point, over the innermost step, fills the middle. This works because
  // filled paths are convex.
  for (std::uint32_t i = 2; solid && i < count; ++i) {
    indices.insert(indices.end(), {0, (i - 1) * stride, i * stride});
  }
  // An open path leaves out the band from the last point to the first. A closed path of 4 points
  // with 2 steps has 4 bands of 2 triangles, besides the 2 triangles of the fan.
  for (std::uint32_t i = 0; i < (closed ? count : count - 1); ++i) {
    for (std::uint32_t step = 0; step + 1 < stride; ++step) {
      const std::uint32_t here = i * stride + step;
      const std::uint32_t next = (i + 1) % count * stride + step;
      indices.insert(indices.end(), {here, next, next + 1, here, next + 1, here + 1});
    }
  }
  sink_->add(vertices, indices, clip);
}

void painter::fill(const contour& path, const ink_at& ink) {
  const float rim = pixel() / 2;
  // The ink is full half a pixel inside the edge and gone half a pixel outside, so the shape keeps
  // its apparent size.
  bands(path, std::array<contour_step, 2>{{{-rim, 1}, {rim, 0}}}, ink, true, true);
}

void painter::stroke(const contour& path, float from, float to, color ink, bool closed) {
  // A stroke thinner than a pixel is drawn a pixel wide, and fainter.
  const float rim = pixel() / 2;
  const float middle = (from + to) / 2;
  const float core = std::max((to - from) / 2 - rim, 0.0f);
  const float strength = std::min((to - from) / pixel(), 1.0f);
  // With a pixel of 1, a stroke from -2 to 2 has steps at -2.5, -1.5, 1.5 and 2.5. One that is 0.4
  // wide has no core: it peaks at 0.4 in the middle and fades out one pixel to each side.
  const std::array<contour_step, 4> steps{{{middle - core - 2 * rim, 0},
                                           {middle - core, strength},
                                           {middle + core, strength},
                                           {middle + core + 2 * rim, 0}}};
  const auto flat = [ink](vec2) { return ink; };
  bands(path, steps, flat, closed, false);
}

void painter::shape(const box& area, const shape_style& style) {
  if (area.empty()) {
    return;
  }
  const box edges = snapped(area);
  const contour path = shape_contour(edges, style, pixel());
  // Shadow, fill and outline are drawn in this order, as each may cover the one before. The shadow
  // starts at the edge and is not solid, so the inside of a translucent fill stays free of it.
  if (style.shadow_size > 0 && style.shadow.a > 0) {
    const float reach = style.shadow_size;
    const std::array<contour_step, 4> falloff{
        {{0, 1}, {reach * 0.25f, 0.5f}, {reach * 0.55f, 0.16f}, {reach, 0}}};
    const auto shade = [&style](vec2) { return style.shadow; };
    bands(path, falloff, shade, true, false);
  }
  const color far_end = style.fill_to.value_or(style.fill);
  if (style.fill.a > 0 || far_end.a > 0) {
    fill(path, [&](vec2 point) {
      const vec2 where = edges.fraction_of(point);
      const float share = style.direction == gradient::downward ? 1 - where.y : where.x;
      return lerp(style.fill, far_end, share);
    });
  }
  if (style.outline_width > 0 && style.outline.a > 0) {
    // Runs inward from the edge, so that an outline does not make the shape larger.
    stroke(path, -style.outline_width, 0, style.outline, true);
  }
}

void painter::rectangle(const box& area, color fill) {
  if (!area.empty()) {
    // Needs no rim when upright, because snapped edges lie on whole pixels.
    blend(snapped(area).corners(), std::array{fill, fill, fill, fill});
  }
}

void painter::circle(vec2 center, float radius, color ink) {
  fill(arc_contour(center, radius, 0, 360, pixel()), [ink](vec2) { return ink; });
}

void painter::arc(vec2 center, float radius, float from_degrees, float to_degrees, float width,
                  color ink) {
  const contour path = arc_contour(center, radius, from_degrees, to_degrees, pixel());
  stroke(path, -width / 2, width / 2, ink, false);
}

void painter::line(vec2 from, vec2 to, float width, color ink) {
  polyline(std::array{from, to}, width, ink);
}

void painter::polyline(std::span<const vec2> points, float width, color ink) {
  stroke(line_contour(points), -width / 2, width / 2, ink, false);
}

void painter::polygon(std::span<const vec2> corners, color ink, float corner_radius) {
  fill(rounded_polygon(corners, corner_radius, pixel()), [ink](vec2) { return ink; });
}

// Each corner needs a colour at the same index.
void painter::blend(std::span<const vec2> corners, std::span<const color> corner_colors) {
  const vec2 white = sink_->use_white();
  std::vector<sink_vertex> vertices;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    vertices.push_back({transform.apply(corners[i]), white, corner_colors[i] * tint});
  }
  sink_->add(vertices, clip);
}

void painter::picture(const sprite& source, const box& area, const box& crop) {
  if (area.empty() || crop.empty()) {
    return;
  }
  const box shown = snapped(area);
  // Works out where the whole picture would lie if the crop fills the area. For a crop from 0.25
  // to 0.75 in an area from 0 to 100, the whole is 200 wide and runs from -50 to 150.
  const vec2 whole_size = shown.size() / crop.size();
  const vec2 whole_corner = shown.min - whole_size * crop.min;
  picture_part(source, {whole_corner, whole_corner + whole_size}, shown.corners());
}

void painter::picture_part(const sprite& source, const box& area, std::span<const vec2> corners) {
  // Tested before the atlas is asked, so that a picture outside the clip is not loaded or packed.
  if (transform.enclose(area).overlap(clip).empty()) {
    return;
  }
  // The size of the whole picture counts even when a part is shown, so that the halving fits its
  // scale on the screen.
  const atlas_region& region = atlas_->picture(source, area.size() / pixel());
  std::vector<sink_vertex> vertices;
  for (const vec2& corner : corners) {
    vertices.push_back({transform.apply(corner), region.uv_at(area.fraction_of(corner)), tint});
  }
  sink_->use(region.page, region.shared_page);
  sink_->add(vertices, clip);
}

void painter::picture(const std::shared_ptr<const texture>& source, const box& area) {
  std::vector<sink_vertex> vertices;
  // The corners of the unit square give both the place and the texture coordinate, which is turned
  // over because y points up and v points down.
  for (const vec2& corner : box{{0, 0}, {1, 1}}.corners()) {
    vertices.push_back({transform.apply(area.at(corner)), {corner.x, 1 - corner.y}, tint});
  }
  sink_->use(source, false);
  sink_->add(vertices, clip);
}

}  // namespace kelvara::engine::ui
