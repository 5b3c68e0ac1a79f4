#pragma once

#include <vector>

namespace kelvara::engine {

/// Something there is one of in a world, made on first use by `world::get`: the physics, a cache
/// of models, the mixer. The hooks are listed in the order a frame calls them.
class system {
 public:
  system() = default;
  system(const system&) = delete;
  system& operator=(const system&) = delete;
  virtual ~system() = default;

  /// This frame's input is in.
  virtual void begin_frame() {}
  /// Once a frame, even when no fixed step is due.
  virtual void before_fixed_steps() {}
  /// After the components' fixed update, before the routines that wait for the step.
  virtual void fixed_step() {}
  virtual void after_fixed_steps() {}
  /// After the update and the routines, before the late update.
  virtual void after_update() {}
  /// The scene is as it will be drawn.
  virtual void end_frame() {}
};

/// The live components of one kind. They join in `on_enable` and leave in `on_disable`.
template <typename Component>
class roster : public system {
 public:
  void join(Component& member) { members_.push_back(&member); }
  void leave(Component& member) { std::erase(members_, &member); }

  const std::vector<Component*>& members() const { return members_; }

 private:
  std::vector<Component*> members_;
};

}  // namespace kelvara::engine
