#pragma once

#include <memory>
#include <vector>

#include "engine/core/calendar.h"
#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/system.h"

namespace kelvara::engine {

class scheduler;
class stepper;

/// The scene and all that surrounds it. Only one exists at a time, and it needs no window: the same
/// seed, date and input give the same game.
class world {
 public:
  explicit world(std::uint64_t seed = 1);
  ~world();
  world(const world&) = delete;
  world& operator=(const world&) = delete;

  static world& current();

  scene_object& root() { return *root_; }

  /// Runs one frame: input, fixed steps, update, routines, late update, end of frame.
  void step(float real_seconds);

  /// Creates and enables the components added since the last call. Every phase of a frame does
  /// this; call it to use something the moment it is built.
  void settle();

  /// The world's one `System`, made with its default constructor on first use.
  template <typename System>
  System& get();
  /// Makes it with arguments instead, before anything asks for it.
  template <typename System, typename... Args>
  System& install(Args&&... args);

  frame_clock clock;
  engine::calendar calendar;
  random_source random;
  input_state input;
  engine::device device;

 private:
  friend class component;
  friend class scene_object;

  template <typename System>
  static inline const char system_tag = 0;

  system* find_system(const void* tag) const;
  void add_system(const void* tag, std::unique_ptr<system> added);
  void run_systems(void (system::*hook)());
  void run_components(step_kind step);
  void free_doomed();

  std::vector<std::pair<const void*, std::unique_ptr<system>>> systems_;
  std::unique_ptr<stepper> stepper_;
  std::unique_ptr<scheduler> scheduler_;
  std::unique_ptr<scene_object> root_;
  std::vector<scene_object*> doomed_;
};

template <typename System>
System& world::get() {
  system* found = find_system(&system_tag<System>);
  return found != nullptr ? static_cast<System&>(*found) : install<System>();
}

template <typename System, typename... Args>
System& world::install(Args&&... args) {
  auto added = std::make_unique<System>(std::forward<Args>(args)...);
  System& result = *added;
  add_system(&system_tag<System>, std::move(added));
  return result;
}

/// The current world's one `System`.
template <typename System>
System& the() {
  return world::current().get<System>();
}

}  // namespace kelvara::engine
