#pragma once

#include "records/Fields.h"

namespace zimo {

/// One seat of a match.
class Player : public Reflection {
public:
    ZIMO_FIELD(std::int64_t, S, "s", 1);  ///< Seat status: 1 active, 3 left, 4 finished.
    ZIMO_FIELD(std::int64_t, B, "b", -1); ///< 1 while the computer plays the seat.
    ZIMO_FIELD(std::string, Z, "z", "");  ///< Key of the seat whose device plays this one as proxy.
    ZIMO_FIELD(std::int64_t, K, "k", 0);  ///< Kept for the server.
};

} // namespace zimo
