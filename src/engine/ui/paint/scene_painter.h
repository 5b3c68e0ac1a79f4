#pragma once

#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/ui/element.h"

namespace kelvara::engine {
struct draw_list;
}

namespace kelvara::engine::ui {

class atlas;

/// Turns the canvases into triangles whenever the renderer asks, and eases elements in and out.
class scene_painter : public system {
 public:
  scene_painter();
  ~scene_painter() override;

  void paint(draw_list& target);

  /// Goes on drawing an element that was just hidden for as long as it takes to ease out.
  void see_off(element& hidden);
  void forget(element& gone);

 private:
  /// An element with an entrance, as it last stood on the screen.
  struct sighting {
    element* subject = nullptr;
    const element* root = nullptr;
    affine parent_to_screen;
    box clip;
    float opacity = 1;
    std::optional<double> hidden_at;
  };

  void paint_leaving(const std::vector<sighting>& earlier, const element& root, painter brush);
  void paint_shown(element& subject, const painter& brush);
  /// `presence` runs from 0, away, to 1, in place.
  void paint_tree(element& subject, painter brush, float presence);

  std::unique_ptr<atlas> atlas_;
  std::vector<sighting> sightings_;
  const element* root_ = nullptr;  ///< The canvas being painted.
};

}  // namespace kelvara::engine::ui
