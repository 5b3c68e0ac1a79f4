/*
 * Runs the world one frame at a time and owns its systems, routines and scene. A frame alternates
 * system hooks, component updates and due routines in a fixed order, and `run_systems` settles
 * newly added components before it calls a hook. Doomed objects go near the end of the frame,
 * ahead of the `end_frame` hooks. Systems sit in a vector in order of creation, found by the
 * address of their tag.
 */
#include "engine/core/world.h"

#include <stdexcept>

#include "engine/core/scheduler.h"
#include "engine/core/stepper.h"

namespace kelvara::engine {
namespace {

world* current_world = nullptr;

}  // namespace

world::world(std::uint64_t seed)
    : random(seed),
      stepper_(std::make_unique<stepper>()),
      scheduler_(std::make_unique<scheduler>(clock)),
      root_(std::make_unique<scene_object>("root")) {
  // A constructor that throws gets no destructor call, so the world that already exists stays
  // current.
  if (current_world != nullptr) {
    throw std::logic_error{"only one world can exist at a time"};
  }
  current_world = this;
}

// Components leave their systems while everything they might refer to still exists.
world::~world() {
  root_->set_active(false);
  scheduler_->clear();
  root_.reset();
  while (!systems_.empty()) {
    // The newest goes first, so a system can still rely on older ones. It is off the list before
    // its destructor runs.
    const auto last = std::move(systems_.back().second);
    systems_.pop_back();
  }
  // Cleared last, because code run by the teardown above may still ask for the current world.
  current_world = nullptr;
}

world& world::current() {
  if (current_world == nullptr) {
    throw std::logic_error{"there is no world"};
  }
  return *current_world;
}

void world::step(float real_seconds) {
  clock.begin_frame(real_seconds);
  calendar.advance(real_seconds);
  input.begin_frame();
  stepper_->start_pending();
  run_systems(&system::begin_frame);

  run_systems(&system::before_fixed_steps);
  // A frame may take no fixed step or several, depending on the time the clock has gathered.
  while (clock.take_fixed_step()) {
    run_components(step_kind::fixed_update);
    run_systems(&system::fixed_step);
    scheduler_->resume_due(scheduler::phase::fixed_step);
  }
  run_systems(&system::after_fixed_steps);

  run_components(step_kind::update);
  scheduler_->resume_due(scheduler::phase::frame);
  run_systems(&system::after_update);
  run_components(step_kind::late_update);

  scheduler_->resume_due(scheduler::phase::end_of_frame);
  free_doomed();
  run_systems(&system::end_frame);
}

void world::settle() {
  stepper_->create_pending();
}

system* world::find_system(const void* tag) const {
  for (const auto& [known_tag, known] : systems_) {
    if (known_tag == tag) {
      return known.get();
    }
  }
  return nullptr;
}

void world::add_system(const void* tag, std::unique_ptr<system> added) {
  if (find_system(tag) != nullptr) {
    throw std::logic_error{"a system was installed after its first use"};
  }
  systems_.emplace_back(tag, std::move(added));
}

void world::run_systems(void (system::*hook)()) {
  settle();
  // By index, because a hook may bring another system into being.
  for (std::size_t i = 0; i < systems_.size(); ++i) {  // NOLINT(modernize-loop-convert)
    (*systems_[i].second.*hook)();
  }
}

void world::run_components(step_kind step) {
  stepper_->start_pending();
  stepper_->run(step);
}

void world::free_doomed() {
  while (!doomed_.empty()) {
    scene_object& doomed = *doomed_.back();
    doomed.notify_destroyed();
    // Done after the notification, so entries added by it are covered too. Whatever lies within
    // this object must be off the list before the object goes, or its pointer would be used later.
    std::erase_if(doomed_, [&doomed](scene_object* other) { return other->is_within(doomed); });
    doomed.take_from_parent();
  }
}

}  // namespace kelvara::engine
