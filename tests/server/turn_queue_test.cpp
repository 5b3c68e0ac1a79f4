// Calls take turns: a few at once, the rest in the order they came.

#include "server/turn_queue.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace kelvara::server::testing {
namespace {

using namespace std::chrono_literals;

void wait_until_waiting(const turn_queue& queue, std::size_t count) {
  while (queue.waiting() < count) {
    std::this_thread::sleep_for(100us);
  }
}

TEST(turn_queue, no_more_than_the_allowed_calls_work_at_once_and_all_of_them_finish) {
  turn_queue queue(3);
  std::atomic<int> working{0};
  std::atomic<int> most{0};
  std::atomic<int> finished{0};
  std::vector<std::thread> calls;
  for (int i = 0; i < 40; ++i) {
    calls.emplace_back([&] {
      const turn_queue::turn turn(queue);
      const int now = ++working;
      int seen = most.load();
      while (now > seen && !most.compare_exchange_weak(seen, now)) {
      }
      std::this_thread::sleep_for(200us);
      --working;
      ++finished;
    });
  }
  for (auto& call : calls) {
    call.join();
  }
  EXPECT_EQ(finished.load(), 40);
  EXPECT_EQ(most.load(), 3);
  EXPECT_EQ(queue.waiting(), 0U);
}

TEST(turn_queue, the_waiting_calls_go_in_the_order_they_came_and_no_newcomer_passes_them) {
  turn_queue queue(1);
  std::mutex order_mutex;
  std::vector<int> order;
  std::optional<turn_queue::turn> first(std::in_place, queue);
  std::vector<std::thread> calls;
  for (int i = 0; i < 8; ++i) {
    calls.emplace_back([&, i] {
      const turn_queue::turn turn(queue);
      const std::lock_guard lock(order_mutex);
      order.push_back(i);
    });
    // The next one comes only once this one stands in line.
    wait_until_waiting(queue, static_cast<std::size_t>(i) + 1);
  }
  first.reset();
  // A turn freed while others wait goes to them: a call arriving now waits behind them all.
  calls.emplace_back([&] {
    const turn_queue::turn turn(queue);
    const std::lock_guard lock(order_mutex);
    order.push_back(8);
  });
  for (auto& call : calls) {
    call.join();
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
}  // namespace kelvara::server::testing
