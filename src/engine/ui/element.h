#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/affine.h"
#include "engine/ui/chained.h"

namespace kelvara::engine::ui {

class painter;

/// What may change about an element from frame to frame without a new layout.
struct element_look {
  std::optional<shape_style> background;
  float opacity = 1;  ///< Of the element and all within it.
  bool clips = false;
  ui::entrance entrance = entrance::none;
};

/// A rectangle of the interface: a panel or group by itself, and the base of every widget.
///
/// A scene object carries at most one. Later siblings are drawn in front. The scene object's roll
/// and scale apply; its position does not (see `set_position`). `chained` has the layout setters.
class element : public chained<element, component> {
 public:
  element_look look;
  bool blocks_input = false;

  bool shown() const { return object().active_self(); }

  /// The offset from its anchor, or from the place that its parent gave it. Cheap to animate.
  vec2 position() const { return position_; }
  void set_position(vec2 offset) { position_ = offset; }
  /// Moves the pivot to a pixel of the screen, such as a camera's `world_to_screen`.
  void set_screen_position(vec2 pixel);

  // Each of these brings the layout up to date first.

  /// Its rectangle, with the pivot at the origin.
  box bounds();
  box screen_bounds() { return to_screen().enclose(bounds()); }
  vec2 screen_to_local(vec2 pixel) { return to_screen().undo(pixel); }
  affine to_screen();
  /// The size that it asks for, from its own size and what is in it.
  vec2 preferred_size();

  /// `bounds` as of the last layout, for use while laying out or painting.
  box arranged_bounds() const;

  /// Where `ui::add` puts children: the element itself, or the inside of a composite widget.
  virtual element& content() { return *this; }
  element* parent_element() const;
  /// The shown elements directly within it, looking through plain scene objects.
  const std::vector<element*>& children();
  /// Destroys everything in `content()`.
  void clear();

  const placement& place() const { return placement_; }
  const arrangement& arranging() const { return arrangement_; }
  placement& edit_placement();
  arrangement& edit_arrangement();

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 protected:
  /// The size of what it draws itself, given a width to wrap in (which may be `unlimited`).
  virtual vec2 content_size(float /*width*/) { return {}; }
  /// Draws behind the children, in the element's own coordinates.
  virtual void paint(painter& brush, const box& area);
  virtual void paint_over(painter& /*brush*/, const box& /*area*/) {}
  /// Its children have been given their places.
  virtual void on_arranged(const box& /*area*/) {}
  /// A scale on top of the scene object's that is for the eye alone.
  virtual float emphasis() const { return 1; }
  /// An opacity for the children alone.
  virtual float content_opacity() const { return 1; }
  virtual bool is_canvas() const { return false; }
  /// Call it when `content_size` would answer differently.
  void invalidate_layout() { object().touch(); }

 private:
  friend class layout;
  friend class canvas;
  friend class scene_painter;

  /// What the layout worked out, each part with the tree version that it is good for.
  struct layout_cache {
    std::vector<element*> children;
    std::uint32_t children_version = 0;
    vec2 preferred;
    float preferred_for_width = 0;
    std::uint32_t width_version = 0;
    std::uint32_t height_version = 0;
    vec2 origin;
    vec2 size;
    std::uint32_t arranged_version = 0;
  };

  affine to_parent() const;

  placement placement_;
  arrangement arrangement_;
  vec2 position_;
  layout_cache cache_;
  double shown_at_ = 0;
};

/// Where a new element goes: any element or scene object converts to it.
class parent {
 public:
  parent(scene_object& object) : object_(&object) {}
  parent(element& container) : object_(&container.content().object()) {}

  scene_object& object() const { return *object_; }

 private:
  scene_object* object_;
};

/// Makes a child scene object that carries a new widget.
template <typename Widget = element, typename... Args>
Widget& add(parent where, std::string name, Args&&... args) {
  return where.object().add_child(std::move(name)).add<Widget>(std::forward<Args>(args)...);
}

}  // namespace kelvara::engine::ui
