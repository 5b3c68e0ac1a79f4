#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/stepper.h"
#include "engine/core/world.h"

namespace kelvara::engine {

void component::set_enabled(bool enabled) {
  enabled_ = enabled;
  refresh_live();
}

routine_handle component::start(routine body) {
  if (!object_->active_in_hierarchy()) {
    log::warning("A routine cannot start on the inactive object '{}'.", object_->name());
    return {};
  }
  std::erase_if(routines_, [](const routine_handle& old) { return !old.running(); });
  routine_handle started;
  world::current().scheduler_->start(std::move(body), [&](routine_handle handle) {
    routines_.push_back(handle);
    started = std::move(handle);
  });
  return started;
}

void component::stop_all_routines() {
  for (routine_handle& handle : routines_) {
    handle.stop();
  }
  routines_.clear();
}

void component::refresh_live() {
  const bool live = created_ && enabled_ && object_->active_in_hierarchy();
  if (live == live_) {
    return;
  }
  live_ = live;
  stepper& steps = *world::current().stepper_;
  if (live) {
    steps.enlist(*this);
    on_enable();
  } else {
    steps.discharge(*this);
    on_disable();
  }
}

}  // namespace kelvara::engine
