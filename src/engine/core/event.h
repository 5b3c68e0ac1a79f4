#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace kelvara::engine {

using listener_id = int;

/// Calls its listeners in the order they were added.
///
/// A listener may raise the event again, or add and remove listeners: one added during a raise
/// waits for the next, and one removed during a raise is not called.
template <typename... Args>
class event {
 public:
  listener_id listen(std::function<void(Args...)> callback) {
    listeners_.push_back(std::make_shared<listener>(listener{++last_id_, std::move(callback)}));
    return last_id_;
  }

  void remove(listener_id id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry->removed = entry->id == id; });
  }

  void clear() {
    for (const auto& entry : listeners_) {
      entry->removed = true;
    }
    listeners_.clear();
  }

  bool empty() const { return listeners_.empty(); }

  void raise(Args... args) const {
    for (const auto& entry : std::vector(listeners_)) {
      if (!entry->removed) {
        entry->callback(args...);
      }
    }
  }

 private:
  struct listener {
    listener_id id;
    std::function<void(Args...)> callback;
    bool removed = false;
  };

  std::vector<std::shared_ptr<listener>> listeners_;
  listener_id last_id_ = 0;
};

}  // namespace kelvara::engine
