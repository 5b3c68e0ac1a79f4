#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/text/text_block.h"

namespace kelvara::engine {
class mesh;
class mesh_renderer;
struct texture;
}  // namespace kelvara::engine

namespace kelvara::engine::ui {

/// Plain text in the 3D scene, drawn by a mesh renderer that it adds to its object. It lies in the
/// object's xy plane, centred on it, and reads from the -z side (looking along the object's +z).
/// The style's size is in metres; its colour, font, tracking and slant apply.
class text_mesh : public component {
 public:
  explicit text_mesh(std::string text = {}, const text_style& style = {.size = 0.2f});

  const std::string& text() const { return text_; }
  text_mesh& set_text(std::string text);
  const text_style& style() const { return style_; }
  text_mesh& set_style(const text_style& style);
  text_mesh& set_font(std::string_view file);
  engine::color color() const { return style_.color; }
  text_mesh& set_color(engine::color ink);

  /// The point of the text that stands on the object.
  text_mesh& pivot(vec2 point);
  /// Shrinks a text that would be larger than this, in metres.
  text_mesh& fit(vec2 room);
  /// Paint that the scene lights, in place of the default glow of a display.
  text_mesh& lit();

  mesh_renderer& renderer() const { return *renderer_; }

  void on_attach() override;
  void on_late_update() override;

 private:
  text_mesh& changed();
  void rebuild();
  void use_pages(const std::vector<std::shared_ptr<const texture>>& pages);

  std::string text_;
  text_style style_;
  vec2 pivot_ = anchor::center;
  vec2 room_{unlimited};
  bool lit_ = false;
  bool stale_ = true;
  std::shared_ptr<mesh> mesh_;
  mesh_renderer* renderer_ = nullptr;
};

}  // namespace kelvara::engine::ui
