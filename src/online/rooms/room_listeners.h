#pragma once

#include <functional>
#include <vector>

#include "services/rooms/room_client.h"

namespace kelvara {

/// The listeners one component keeps on the shared room connection. Two components (the match
/// and the network test) use the same connection, so each must let go of its events when it is
/// done, or it would act on the other's rooms.
class room_listeners {
 public:
  room_listeners() = default;
  room_listeners(const room_listeners&) = delete;
  room_listeners& operator=(const room_listeners&) = delete;
  ~room_listeners() { clear(); }

  /// True when `rooms` is already the bound connection; else lets go of any other one and binds
  /// `rooms`, and the caller then adds its listeners with `keep`.
  bool bound_to(services::room_client& rooms) {
    if (bound_ == &rooms) {
      return true;
    }
    clear();
    bound_ = &rooms;
    return false;
  }

  template <typename Event, typename Handler>
  void keep(Event& source, Handler handler) {
    const engine::listener_id id = source.listen(std::move(handler));
    unbinders_.emplace_back([&source, id] { source.remove(id); });
  }

  void clear() {
    for (const auto& unbind : unbinders_) {
      unbind();
    }
    unbinders_.clear();
    bound_ = nullptr;
  }

  services::room_client* bound() const { return bound_; }

 private:
  services::room_client* bound_ = nullptr;
  std::vector<std::function<void()>> unbinders_;
};

/// The game's room connection, or `override_rooms` when set; null offline.
services::room_client* game_rooms(services::room_client* override_rooms = nullptr);

/// Connected to the room service.
bool rooms_connected(const services::room_client* rooms);

}  // namespace kelvara
