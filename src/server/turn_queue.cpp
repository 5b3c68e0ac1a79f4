#include "server/turn_queue.h"

#include <algorithm>

namespace kelvara::server {

turn_queue::turn_queue(std::size_t at_once)
    : at_once_(std::max<std::size_t>(1, at_once)), free_(at_once_) {}

std::size_t turn_queue::waiting() const {
  const std::lock_guard lock(mutex_);
  return line_.size();
}

void turn_queue::wait_for_turn() {
  std::unique_lock lock(mutex_);
  // A newcomer never passes those already in line.
  if (free_ > 0 && line_.empty()) {
    --free_;
    return;
  }
  waiter self;
  line_.push_back(&self);
  self.woken.wait(lock, [&self] { return self.called; });
}

void turn_queue::pass_on() {
  const std::lock_guard lock(mutex_);
  if (line_.empty()) {
    ++free_;
    return;
  }
  // The turn goes straight to the first in line, so that no newcomer can take it in between.
  waiter* next = line_.front();
  line_.pop_front();
  next->called = true;
  next->woken.notify_one();
}

}  // namespace kelvara::server
