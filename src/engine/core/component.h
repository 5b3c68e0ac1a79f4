#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/routine.h"

namespace kelvara::engine {

class scene_object;

/// A piece of behaviour or appearance on a scene object; made by `scene_object::add`.
///
/// Its life: constructed, wired up by whoever built it, then (at `world::settle`) `on_create`,
/// whether it is active or not. While it is live (enabled, on an object that is active in the
/// hierarchy) it gets `on_enable`, `on_start` the first time, and the steps that it overrides.
/// `object()` cannot be used in the constructor.
class component {
 public:
  component() = default;
  component(const component&) = delete;
  component& operator=(const component&) = delete;
  virtual ~component() = default;

  scene_object& object() const { return *object_; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool live() const { return live_; }

  /// Runs the routine's first step now and the rest over the coming frames, until it ends or this
  /// object is deactivated. On an inactive object it only logs a warning.
  routine_handle start(routine body);
  void stop_all_routines();

  /// Runs inside `add`, for a component that must set itself up before its builder goes on.
  virtual void on_attach() {}
  virtual void on_create() {}
  virtual void on_enable() {}
  virtual void on_start() {}
  virtual void on_fixed_update() {}
  virtual void on_update() {}
  virtual void on_late_update() {}
  virtual void on_disable() {}
  /// Not called when the whole world ends.
  virtual void on_destroy() {}

  /// Lower orders start and step first; equal ones in the order they were added.
  virtual int step_order() const { return 0; }

 private:
  friend class scene_object;
  friend class stepper;

  void refresh_live();

  scene_object* object_ = nullptr;
  std::vector<routine_handle> routines_;
  std::uint64_t serial_ = 0;
  unsigned steps_ = 0;  // one bit for each `step_kind` that the class overrides
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;
};

enum class step_kind { fixed_update, update, late_update };

/// The steps that a component class overrides, so that the others cost nothing.
template <typename Component>
constexpr unsigned overridden_steps() {
  using inherited = void (component::*)();
  constexpr bool no_fixed = requires {
    inherited{&Component::on_fixed_update};
  };
  constexpr bool no_update = requires {
    inherited{&Component::on_update};
  };
  constexpr bool no_late = requires {
    inherited{&Component::on_late_update};
  };
  return (no_fixed ? 0U : 1U) | (no_update ? 0U : 2U) | (no_late ? 0U : 4U);
}

}  // namespace kelvara::engine
