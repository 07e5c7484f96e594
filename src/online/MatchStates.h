#pragma once

#include <cstdint>

namespace zimo {

/// What the server says of a match. It may send other numbers too.
enum MatchState : int { MATCH_STARTED = 2, MATCH_CANCELLED = 3, MATCH_OVER = 4 };

enum RoomState : int { ROOM_OPEN = 0, ROOM_STARTED = 2 };

/// How far a device has come on its way into a match.
enum SearchState : int {
    SEARCH_WRITE_FAILED = -2,
    SEARCH_FAILED = -1,
    SEARCH_PREPARING = 0,
    SEARCH_REQUESTED = 1,
    SEARCH_MATCHED = 2,
    SEARCH_GAME_STARTED = 3,
};

/// The server id of a match in the default database.
inline constexpr int defaultServerId = 1;

/// Whether a match with this server id lives in the lobby database.
constexpr bool isLobbyServer(std::int64_t serverId) {
    return serverId == 3 || serverId == 4;
}

/// The values of a seat's bot flag.
inline constexpr int playedByComputer = 1, playedByPerson = -1;

} // namespace zimo
