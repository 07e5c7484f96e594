#pragma once

#include "records/Fields.h"

namespace zimo {

/// A private room and the people in its four seats.
class Room : public Reflection {
public:
    ZIMO_FIELD(std::int64_t, S, "s", 0);  ///< State: 0 waiting for players, 2 started.
    ZIMO_FIELD(std::string, C, "c", "");  ///< The creator's user id.
    ZIMO_FIELD(std::int64_t, N, "n", -1); ///< Number of seats.
    ZIMO_FIELD(std::int64_t, B, "b", -1); ///< Id of the bet room.

    ZIMO_FIELD(std::string, P1, "p1", "");   ///< User id; empty while the seat is free.
    ZIMO_FIELD(std::string, P1n, "p1n", ""); ///< Name.
    ZIMO_FIELD(std::string, P1a, "p1a", ""); ///< Avatar.
    ZIMO_FIELD(std::string, C1, "c1", "");   ///< Country code.
    ZIMO_FIELD(std::string, P1s, "p1s", ""); ///< "1" once taken.
    ZIMO_FIELD(std::int64_t, V1, "v1", -1);  ///< 1 once taken.

    ZIMO_FIELD(std::string, P2, "p2", "");
    ZIMO_FIELD(std::string, P2n, "p2n", "");
    ZIMO_FIELD(std::string, P2a, "p2a", "");
    ZIMO_FIELD(std::string, C2, "c2", "");
    ZIMO_FIELD(std::string, P2s, "p2s", "");
    ZIMO_FIELD(std::int64_t, V2, "v2", -1);

    ZIMO_FIELD(std::string, P3, "p3", "");
    ZIMO_FIELD(std::string, P3n, "p3n", "");
    ZIMO_FIELD(std::string, P3a, "p3a", "");
    ZIMO_FIELD(std::string, C3, "c3", "");
    ZIMO_FIELD(std::string, P3s, "p3s", "");
    ZIMO_FIELD(std::int64_t, V3, "v3", -1);

    ZIMO_FIELD(std::string, P4, "p4", "");
    ZIMO_FIELD(std::string, P4n, "p4n", "");
    ZIMO_FIELD(std::string, P4a, "p4a", "");
    ZIMO_FIELD(std::string, C4, "c4", "");
    ZIMO_FIELD(std::string, P4s, "p4s", "");
    ZIMO_FIELD(std::int64_t, V4, "v4", -1);
};

} // namespace zimo
