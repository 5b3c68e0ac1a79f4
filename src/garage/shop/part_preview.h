#pragma once

#include <vector>

#include "framework/prelude.h"

namespace kelvara {

struct part;
struct shop_category;

/// Shows a part of the shop in place of the fitted one, in 3D only: no profile is touched.
class part_preview : public component {
 public:
  /// Aims the camera at a category's place, and makes the engine see-through around it.
  void frame(const shop_category& category);
  void show(const part& candidate);
  /// Puts back what is really fitted; also rebuilds it after an install.
  void revert();

  /// Rocks the stand to the camera's right (1) or left (-1).
  void wobble(float side) const;
  /// The sparks and sounds of stepping to a part, and of fitting it.
  void spark_toggle(const part& shown);
  void spark_install(const part& shown);

 private:
  void override_part(const part& candidate);
  void revert_parts();
  std::vector<vec3> places_of(const part& shown) const;
  static routine spark_toggle_routine(std::vector<vec3> places);
  static routine spark_install_routine(std::vector<vec3> places);

  const shop_category* category_ = nullptr;
};

}  // namespace kelvara
