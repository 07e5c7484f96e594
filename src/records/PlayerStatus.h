#pragma once

#include "records/Fields.h"

namespace zimo {

/// The server's answer to a match request; also the set-up of a local game.
class PlayerStatus : public Reflection {
public:
    ZIMO_FIELD(bool, M, "m", false);       ///< True when this answers no request.
    ZIMO_FIELD(std::string, Id, "id", ""); ///< Match key.
    ZIMO_FIELD(std::string, W, "w", "");   ///< The player's own seat key.
    ZIMO_FIELD(std::int64_t, S, "s", 0);   ///< Server id: 1 default database, 3 or 4 lobby.
    ZIMO_FIELD(std::int64_t, G, "g", -1);  ///< Game kind: 1 for a private room.
    ZIMO_FIELD(std::int64_t, P, "p", 0);   ///< Number of players.
    ZIMO_FIELD(std::int64_t, R, "r", -1);  ///< Id of the request that this answers.
    ZIMO_FIELD(std::string, L, "l", "");   ///< Kept for the server.

    // Each seat's name, avatar and country code.
    ZIMO_FIELD(std::string, N1, "n1", "");
    ZIMO_FIELD(std::string, Av1, "av1", "");
    ZIMO_FIELD(std::string, C1, "c1", "");
    ZIMO_FIELD(std::string, N2, "n2", "");
    ZIMO_FIELD(std::string, Av2, "av2", "");
    ZIMO_FIELD(std::string, C2, "c2", "");
    ZIMO_FIELD(std::string, N3, "n3", "");
    ZIMO_FIELD(std::string, Av3, "av3", "");
    ZIMO_FIELD(std::string, C3, "c3", "");
    ZIMO_FIELD(std::string, N4, "n4", "");
    ZIMO_FIELD(std::string, Av4, "av4", "");
    ZIMO_FIELD(std::string, C4, "c4", "");
};

} // namespace zimo
