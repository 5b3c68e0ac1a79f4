#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/routine.h"

namespace kelvara::engine {

class frame_clock;

/// One started routine and where it stands.
struct routine_run {
  explicit routine_run(routine started) : body(std::move(started)) {}

  routine body;
  std::coroutine_handle<> innermost;   // of the routines that await each other
  const routine_wait* wait = nullptr;  // lives in the suspended frame
  std::int64_t wait_frame = 0;
  std::exception_ptr failure;
  bool over = false;
};

/// Resumes routines when their waits end, in the order they were started.
class scheduler {
 public:
  enum class phase { fixed_step, frame, end_of_frame };

  explicit scheduler(const frame_clock& clock) : clock_(clock) {}

  /// Runs the first step at once. `adopt` is given the handle before that, so that the step
  /// can already be stopped.
  void start(routine body, const std::function<void(routine_handle)>& adopt);
  void resume_due(phase now);
  void clear() { runs_.clear(); }

 private:
  bool is_due(const routine_run& run, phase now) const;
  void resume(routine_run& run);

  const frame_clock& clock_;
  std::vector<std::shared_ptr<routine_run>> runs_;
};

}  // namespace kelvara::engine
