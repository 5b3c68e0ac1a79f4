#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace kelvara::engine {

struct routine_run;

/// A sequence that unfolds over frames. A component starts one with `start`, and one routine runs
/// another to its end with `co_await`.
///
/// A routine outlives the call that made it: give it its arguments by value, and write it as a
/// function or a method, never as a lambda with captures.
class [[nodiscard]] routine {
 public:
  struct promise_type;
  using frame = std::coroutine_handle<promise_type>;

  struct return_to_caller : std::suspend_always {
    std::coroutine_handle<> await_suspend(frame finished) noexcept;
  };

  struct promise_type {
    routine get_return_object() { return routine{frame::from_promise(*this)}; }
    std::suspend_always initial_suspend() { return {}; }
    return_to_caller final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    routine_run* run = nullptr;
    std::coroutine_handle<> caller = std::noop_coroutine();
  };

  routine(routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  routine& operator=(routine&&) = delete;
  ~routine();

  bool await_ready() const { return false; }
  std::coroutine_handle<> await_suspend(frame caller);
  void await_resume() const {}

 private:
  friend class scheduler;
  explicit routine(frame made) : frame_(made) {}

  frame frame_;
};

/// What a routine waits for; made by the functions below.
struct routine_wait {
  enum class kind { frame, game_time, real_time, condition, fixed_step, end_of_frame };

  bool await_ready() const { return what == kind::condition && condition(); }
  void await_suspend(routine::frame waiting);
  void await_resume() const {}

  kind what = kind::frame;
  double deadline = 0;
  std::function<bool()> condition;
};

routine_wait next_frame();
routine_wait end_of_frame();
/// Resumes just after the next physics step.
routine_wait fixed_step();
routine_wait seconds(float game_seconds);
routine_wait real_seconds(float duration);
/// Tested now, then once a frame. Capture only pointers and references: g++ 12 destroys other
/// captures twice inside a `co_await`.
routine_wait until(std::function<bool()> condition);

/// Refers to a started routine without keeping it alive.
class routine_handle {
 public:
  routine_handle() = default;
  explicit routine_handle(std::weak_ptr<routine_run> run) : run_(std::move(run)) {}

  bool running() const;
  /// Safe at any time. A routine that stops itself goes on as far as its next wait.
  void stop();

 private:
  std::weak_ptr<routine_run> run_;
};

}  // namespace kelvara::engine
