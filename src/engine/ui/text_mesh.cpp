/*
 * Builds a mesh of textured quads from a laid-out text. Setters that change the shape only mark it
 * stale, and the next late update rebuilds it once, however many were called. A rebuild lays the
 * text out in pixels, fetches each glyph from an atlas shared through a system, groups the quads
 * by atlas page and scales them to metres. Submeshes, pages and materials share one order, so the
 * three must stay in step.
 */
#include "engine/ui/text_mesh.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/box.h"
#include "engine/ui/paint/atlas.h"

namespace kelvara::engine::ui {
namespace {

/// Pixels in an em. Text is laid out at this size too, and then scaled to metres.
constexpr float em_pixels = 96;
constexpr float paint_roughness = 0.35f;

struct scene_glyphs : system {
  ui::atlas atlas{{1024, 1024}, /*mipmaps=*/true};
};

struct glyph_quad {
  const atlas_region* region;
  box area;
};

std::vector<glyph_quad> quads_of(const text_layout& laid_out) {
  std::vector<glyph_quad> quads;
  for (const placed_glyph& glyph : laid_out.glyphs) {
    // Glyphs are requested at em_pixels whatever size they are shown at, so one atlas entry serves
    // every size and the quad is scaled instead.
    const atlas_region& region = the<scene_glyphs>().atlas.glyph(
        *glyph.face, {.index = glyph.index, .size = em_pixels, .slant = glyph.slant});
    if (region.page != nullptr) {
      const float scale = glyph.size / em_pixels;
      // The bearing leads to the top left corner, and taking off the height gives the bottom left.
      // A bearing of (4, 70) with a size of (50, 72) at half scale puts it at (2, -1) from the
      // pen.
      const vec2 corner = glyph.pen + vec2(region.bearing - ivec2{0, region.size.y}) * scale;
      quads.push_back({&region, {corner, corner + vec2(region.size) * scale}});
    }
  }
  return quads;
}

material text_material(color ink, bool lit) {
  material result = lit ? material::standard(ink, 0, paint_roughness) : material::unlit(ink);
  result.blend = blend_mode::transparent;
  return result;
}

}  // namespace

text_mesh::text_mesh(std::string text, const text_style& style)
    : text_(std::move(text)), style_(with_lasting_names(style)) {}

text_mesh& text_mesh::set_text(std::string text) {
  // An earlier pending change must survive setting the same text again. The comparison has to
  // precede the move.
  stale_ = stale_ || text != text_;
  text_ = std::move(text);
  return *this;
}

text_mesh& text_mesh::set_style(const text_style& style) {
  style_ = with_lasting_names(style);
  return changed();
}

text_mesh& text_mesh::set_font(std::string_view file) {
  // The style holds only a view, so it is pointed at the name inside the font, which lives as long
  // as the process.
  style_.font = font::get(file).file();
  return changed();
}

text_mesh& text_mesh::set_color(engine::color ink) {
  style_.color = ink;
  // Vertices carry no colour, so no rebuild is needed. The renderer is null until on_attach, which
  // must therefore have run before this or lit().
  for (const auto& look : renderer_->materials) {
    look->set_main_color(ink);
  }
  return *this;
}

text_mesh& text_mesh::pivot(vec2 point) {
  pivot_ = point;
  return changed();
}

text_mesh& text_mesh::fit(vec2 room) {
  room_ = room;
  return changed();
}

text_mesh& text_mesh::lit() {
  lit_ = true;
  // use_pages keeps the materials it finds, so the unlit ones must go for lit ones to be made.
  renderer_->materials.clear();
  return changed();
}

text_mesh& text_mesh::changed() {
  stale_ = true;
  return *this;
}

void text_mesh::on_attach() {
  renderer_ = &object().add<mesh_renderer>();
  renderer_->cast_shadows = false;
}

void text_mesh::on_late_update() {
  // While the device does not draw, the text stays stale and is built once it does.
  if (stale_ && world::current().device.draws) {
    stale_ = false;
    rebuild();
  }
}

void text_mesh::rebuild() {
  // Metres per layout pixel: a size of 0.2 gives about 0.0021, so a room 1 metre wide becomes 480
  // pixels.
  const float metres = style_.size / em_pixels;
  const text_layout laid_out = text_block(text_, style_.sized(em_pixels), markup::plain)
                                   .lay_out({.room = room_ / metres, .lines = align::center});
  const vec2 top_left = laid_out.size * (anchor::top_left - pivot_);
  std::vector<glyph_quad> quads = quads_of(laid_out);
  // The loop below opens a submesh at each change of page, so quads of one page must be adjacent.
  std::ranges::stable_sort(quads, {}, [](const glyph_quad& quad) { return quad.region->page; });

  if (mesh_ == nullptr) {
    mesh_ = std::make_shared<mesh>();
  }
  mesh_->clear();
  // One material slot for each page of the atlas that the text touches: nearly always one.
  std::vector<std::shared_ptr<const texture>> pages;
  for (const auto& [region, area] : quads) {
    if (pages.empty() || pages.back() != region->page) {
      pages.push_back(region->page);
      mesh_->submeshes.push_back({static_cast<std::uint32_t>(mesh_->indices.size()), 0});
    }
    const auto corner = [&, &area = area, &region = region](vec2 point) {
      const vec3 position{(top_left + area.at(point)) * metres, 0};
      return mesh_->add_vertex(position, -axis_forward, region->uv_at(point));
    };
    const std::array corners{corner(anchor::bottom_left), corner(anchor::top_left),
                             corner(anchor::top_right), corner(anchor::bottom_right)};
    mesh_->add_quad(corners[0], corners[1], corners[2], corners[3]);
    mesh_->submeshes.back().index_count += 6;
  }
  mesh_->commit();
  renderer_->mesh = quads.empty() ? nullptr : mesh_;
  use_pages(pages);
}

void text_mesh::use_pages(const std::vector<std::shared_ptr<const texture>>& pages) {
  auto& materials = renderer_->materials;
  materials.resize(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (materials[i] == nullptr) {
      materials[i] = std::make_shared<material>(text_material(style_.color, lit_));
    }
    materials[i]->set_main_texture(pages[i]);
    // Kept materials need this too, as set_style may have changed the colour.
    materials[i]->set_main_color(style_.color);
  }
}

}  // namespace kelvara::engine::ui
