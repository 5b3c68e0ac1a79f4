/*
 * Passes control between nested coroutines and records where a started one pauses. Awaiting a
 * routine hands it the caller's run and jumps into it; its end jumps back to the caller. Awaiting
 * a routine_wait stores the waiting frame and the wait in that shared run, so the run can be
 * resumed at its deepest level.
 */
#include "engine/core/routine.h"

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"

namespace kelvara::engine {

routine::~routine() {
  if (frame_) {
    frame_.destroy();
  }
}

std::coroutine_handle<> routine::await_suspend(frame caller) {
  frame_.promise().run = caller.promise().run;
  frame_.promise().caller = caller;
  return frame_;
}

std::coroutine_handle<> routine::return_to_caller::await_suspend(frame finished) noexcept {
  const promise_type& promise = finished.promise();
  // After a failure the callers stay suspended: control goes back to whoever resumed the run, and
  // the exception waits in the run.
  return promise.run->failure ? std::noop_coroutine() : promise.caller;
}

void routine::promise_type::unhandled_exception() {
  run->failure = std::current_exception();
}

void routine_wait::await_suspend(routine::frame waiting) {
  routine_run& run = *waiting.promise().run;
  run.innermost = waiting;
  run.wait = this;
}

routine_wait next_frame() {
  return {routine_wait::kind::frame, 0, {}};
}

routine_wait end_of_frame() {
  return {routine_wait::kind::end_of_frame, 0, {}};
}

routine_wait fixed_step() {
  return {routine_wait::kind::fixed_step, 0, {}};
}

routine_wait seconds(float game_seconds) {
  // The deadline counts from this call, not from the co_await.
  return {routine_wait::kind::game_time, clock().time() + game_seconds, {}};
}

routine_wait real_seconds(float duration) {
  return {routine_wait::kind::real_time, clock().real_time() + duration, {}};
}

routine_wait until(std::function<bool()> condition) {
  return {routine_wait::kind::condition, 0, std::move(condition)};
}

bool routine_handle::running() const {
  const auto run = run_.lock();
  return run && !run->over;
}

void routine_handle::stop() {
  if (const auto run = run_.lock()) {
    run->over = true;
  }
}

}  // namespace kelvara::engine
