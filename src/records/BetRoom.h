#pragma once

#include "records/Fields.h"

namespace zimo {

/// One bet room of online play.
class BetRoom : public Reflection {
public:
    ZIMO_FIELD(std::int64_t, Id, "id", -1);
    ZIMO_FIELD(std::int64_t, E, "e", 0); ///< Entry fee in coins.
    ZIMO_FIELD(std::int64_t, W, "w", 0); ///< Kept for the server.
};

} // namespace zimo
