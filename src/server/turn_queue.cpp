#include "server/turn_queue.h"

#include <algorithm>
#include <thread>

namespace kelvara::server {
namespace {

/// The turn that the calling thread holds, if any.
thread_local turn_queue::turn* held = nullptr;

}  // namespace

turn_queue::turn::turn(turn_queue& queue) : queue_(&queue), outer_(held) {
  queue_->wait_for_turn();
  held = this;
}

turn_queue::turn::~turn() {
  held = outer_;
  queue_->pass_on();
}

void turn_queue::sleep_aside(std::chrono::milliseconds how_long) {
  turn* const mine = held;
  if (mine != nullptr) {
    mine->queue_->pass_on();
  }
  std::this_thread::sleep_for(how_long);
  if (mine != nullptr) {
    mine->queue_->wait_for_turn();
  }
}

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
