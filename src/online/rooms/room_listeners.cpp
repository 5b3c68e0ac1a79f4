/*
 * Picks the room connection, a given override before the shared one, and tests whether it is
 * connected, with null counting as not.
 */
#include "online/rooms/room_listeners.h"

#include "engine/core/world.h"
#include "services/connections.h"

namespace kelvara {

services::room_client* game_rooms(services::room_client* override_rooms) {
  if (override_rooms != nullptr) {
    return override_rooms;
  }
  return engine::the<services::connections>().rooms.get();
}

bool rooms_connected(const services::room_client* rooms) {
  return rooms != nullptr && rooms->is_connected();
}

}  // namespace kelvara
