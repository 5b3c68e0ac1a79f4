#pragma once

#include <memory>

#include "services/rooms/room_client.h"

namespace kelvara::services {

/// The room client over ENet (UDP), speaking the room protocol to the server's room host. It has
/// no threads: connecting, sending and receiving all happen inside `poll`, and every event is
/// raised there. The shared clock is kept in step by a ping every second, each answer's round trip
/// halved, trusting the quickest of the last few.
std::unique_ptr<room_client> make_enet_room_client();

}  // namespace kelvara::services
