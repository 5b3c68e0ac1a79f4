#pragma once

#include <memory>
#include <string_view>

#include "framework/prelude.h"

namespace kelvara::engine {
class cloth;
class mesh;
class mesh_renderer;
}  // namespace kelvara::engine

namespace kelvara {

struct material_flag;

/// A cloth flag that flies from a mount without being part of it.
class flag : public component {
 public:
  engine::mesh_renderer* mesh_renderer = nullptr;
  engine::cloth* cloth = nullptr;
  scene_object* target = nullptr;

  /// Restarts the cloth, with the entry's picture if there is one.
  void load(const material_flag* entry);
  /// Shows the flag on the mount.
  void load(scene_object& mount);
  void load(scene_object& mount, const material_flag* entry);
  /// An empty id flies the catalogue's first flag; an unknown one changes nothing.
  void load(scene_object& mount, std::string_view id);
  void detach() { target = nullptr; }

  void on_attach() override;
  void on_late_update() override;
  /// Ahead of the cloth, which feels how the mount has moved.
  int step_order() const override { return -1; }

 private:
  void show_cloth();

  std::shared_ptr<engine::mesh> shape_;
};

}  // namespace kelvara
