#pragma once

#include "server/data/Record.h"

#include <string>

namespace server {

enum RoomState { RoomOpen = 0, RoomStarted = 2 };

/// 2 to 4, or 0 for a record that is no room.
int roomSeats(const Value& room);

/// A user may create a room, take one free seat or empty its own again while the room is open, or, as
/// its creator, start it when it is full or delete it while it is open.
bool mayChangeRoom(const std::string& uid, const Value& before, const Value& after);

} // namespace server
