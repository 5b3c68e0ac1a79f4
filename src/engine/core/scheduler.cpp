/*
 * Runs coroutines in steps: start() takes one to its first wait, and resume_due() goes on with
 * those whose wait has ended. A finished or failed run is only flagged, and a later sweep frees
 * it.
 */
#include "engine/core/scheduler.h"

#include "engine/core/clock.h"

namespace kelvara::engine {

void scheduler::start(routine body, const std::function<void(routine_handle)>& adopt) {
  const auto run = std::make_shared<routine_run>(std::move(body));
  run->body.frame_.promise().run = run.get();
  run->innermost = run->body.frame_;
  runs_.push_back(run);
  adopt(routine_handle{run});
  resume(*run);
}

void scheduler::resume_due(phase now) {
  // Routines started during this pass lie beyond `count` and have already had their turn.
  const std::size_t count = runs_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The reference stays good when a resumed routine starts others and the list grows, since the
    // list holds pointers to the runs.
    routine_run& run = *runs_[i];
    if (!run.over && is_due(run, now)) {
      resume(run);
    }
  }
  // Frames are freed only here, where none of them can be executing.
  std::erase_if(runs_, [](const auto& run) { return run->over; });
}

bool scheduler::is_due(const routine_run& run, phase now) const {
  const routine_wait& wait = *run.wait;
  // A frame or time wait begun in frame 10 ends in frame 11 at the earliest, even if its deadline
  // has passed.
  const bool in_later_frame = now == phase::frame && clock_.frame() > run.wait_frame;
  switch (wait.what) {
    case routine_wait::kind::frame:
      return in_later_frame;
    case routine_wait::kind::game_time:
      return in_later_frame && clock_.time() >= wait.deadline;
    case routine_wait::kind::real_time:
      return in_later_frame && clock_.real_time() >= wait.deadline;
    case routine_wait::kind::condition:
      return now == phase::frame && wait.condition();
    case routine_wait::kind::fixed_step:
      return now == phase::fixed_step;
    case routine_wait::kind::end_of_frame:
      return now == phase::end_of_frame;
  }
  return false;
}

void scheduler::resume(routine_run& run) {
  run.wait_frame = clock_.frame();
  run.innermost.resume();
  if (run.failure || run.body.frame_.done()) {
    // Set before the exception is passed on, so that a failed run is not resumed again.
    run.over = true;
  }
  if (run.failure) {
    std::rethrow_exception(run.failure);
  }
}

}  // namespace kelvara::engine
