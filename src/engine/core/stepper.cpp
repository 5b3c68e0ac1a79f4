/*
 * Takes components through creation, enabling, start and the repeated steps. New ones wait in
 * queues, live ones in containers sorted by rank, and callbacks may alter both while they are
 * being worked through.
 */
#include "engine/core/stepper.h"

namespace kelvara::engine {
namespace {

// The order must match the bits of steps_ and the places in stepping_: a steps_ of 5 means the
// first and third callbacks.
constexpr std::array step_callbacks{&component::on_fixed_update, &component::on_update,
                                    &component::on_late_update};

component& take_front(std::deque<component*>& queue) {
  component& front = *queue.front();
  queue.pop_front();
  return front;
}

}  // namespace

void stepper::introduce(component& added) {
  added.serial_ = ++last_serial_;
  uncreated_.push_back(&added);
}

void stepper::enlist(component& live) {
  if (!live.started_) {
    unstarted_[rank_of(live)] = &live;
  }
  for (std::size_t step = 0; step < stepping_.size(); ++step) {
    if ((live.steps_ >> step & 1U) != 0) {
      stepping_[step][rank_of(live)] = &live;
    }
  }
}

void stepper::discharge(component& no_longer_live) {
  // Has to equal the rank used in enlist, or the entries would stay behind.
  const rank place = rank_of(no_longer_live);
  unstarted_.erase(place);
  for (ranked& components : stepping_) {
    components.erase(place);
  }
}

void stepper::forget(component& destroyed) {
  std::erase(uncreated_, &destroyed);
  std::erase(unenabled_, &destroyed);
}

void stepper::create_pending() {
  while (!uncreated_.empty() || !unenabled_.empty()) {
    // Creation goes first: three components added together all get on_create before one is
    // enabled.
    if (uncreated_.empty()) {
      take_front(unenabled_).refresh_live();
      continue;
    }
    component& next = take_front(uncreated_);
    next.on_create();
    next.created_ = true;
    unenabled_.push_back(&next);
  }
}

void stepper::start_pending() {
  for (create_pending(); !unstarted_.empty(); create_pending()) {
    component& next = *unstarted_.extract(unstarted_.begin()).mapped();
    // Set before on_start, so that being switched off and on inside it does not queue a second
    // start.
    next.started_ = true;
    next.on_start();
  }
}

void stepper::run(step_kind step) {
  const auto index = static_cast<std::size_t>(step);
  ranked& components = stepping_[index];
  // A step may switch any component on or off, so the place is found anew after each.
  for (auto next = components.begin(); next != components.end();) {
    // Copied, because the callback may erase the entry. If rank 3 removes itself and 5, the search
    // for the next place still finds 8.
    const auto [place, stepped] = *next;
    if (stepped->started_) {
      (stepped->*step_callbacks[index])();
    }
    next = components.upper_bound(place);
  }
}

}  // namespace kelvara::engine
