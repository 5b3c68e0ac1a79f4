#include "server/throttle.h"

namespace kelvara::server {
namespace {

// Past this many keys the quiet ones are dropped, so a flood of names cannot fill the memory.
constexpr std::size_t max_keys = 100'000;

}  // namespace

void throttle::forget_old(std::deque<unix_ms>& times, unix_ms now) const {
  while (!times.empty() && now - times.front() >= limits_.window_ms) {
    times.pop_front();
  }
}

bool throttle::blocked(const std::string& key) {
  const std::lock_guard lock(mutex_);
  const auto found = failures_.find(key);
  if (found == failures_.end()) {
    return false;
  }
  forget_old(found->second, clock_.now());
  if (found->second.empty()) {
    failures_.erase(found);
    return false;
  }
  return static_cast<int>(found->second.size()) >= limits_.failures;
}

void throttle::failed(const std::string& key) {
  const std::lock_guard lock(mutex_);
  const unix_ms now = clock_.now();
  if (failures_.size() >= max_keys) {
    for (auto it = failures_.begin(); it != failures_.end();) {
      forget_old(it->second, now);
      it = it->second.empty() ? failures_.erase(it) : std::next(it);
    }
  }
  auto& times = failures_[key];
  forget_old(times, now);
  times.push_back(now);
}

}  // namespace kelvara::server
