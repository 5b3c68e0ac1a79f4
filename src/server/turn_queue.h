#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

namespace kelvara::server {

/// Lets a few calls work at once and lines the rest up in the order they came. The server keeps
/// more worker threads than turns, so that a call that sleeps aside its turn leaves the others
/// working; were all of them let run at once, the system would share the cores among them in
/// slices of a few milliseconds each, and a call cut off halfway would wait for every other
/// thread's slice before it could finish. In line, the waiting threads sleep, and each call, once
/// begun, runs to its end.
class turn_queue {
 public:
  /// `at_once` calls work together; at least one.
  explicit turn_queue(std::size_t at_once);
  turn_queue(const turn_queue&) = delete;
  turn_queue& operator=(const turn_queue&) = delete;

  /// A turn, held until it is dropped.
  class turn {
   public:
    explicit turn(turn_queue& queue);
    turn(const turn&) = delete;
    turn& operator=(const turn&) = delete;
    ~turn();

   private:
    friend class turn_queue;
    turn_queue* queue_;
    turn* outer_;
  };

  /// Sleeps without holding the calling thread's turn, if it holds one, so that a call waiting
  /// for something to happen elsewhere keeps nobody else waiting; then takes its place in line
  /// again.
  static void sleep_aside(std::chrono::milliseconds how_long);

  std::size_t at_once() const { return at_once_; }
  /// Calls waiting for a turn now.
  std::size_t waiting() const;

 private:
  struct waiter {
    std::condition_variable woken;
    bool called = false;
  };

  void wait_for_turn();
  void pass_on();

  const std::size_t at_once_;
  mutable std::mutex mutex_;
  std::size_t free_ = 0;
  /// First come, first called: each waiter is woken alone, by the call that hands it its turn.
  std::deque<waiter*> line_;
};

}  // namespace kelvara::server
