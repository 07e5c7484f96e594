#pragma once

#include "records/Fields.h"

namespace zimo {

/// One row of the configuration's level table.
class Level : public Reflection {
public:
    ZIMO_FIELD(std::int64_t, L, "l", 1);   ///< Level number.
    ZIMO_FIELD(std::int64_t, Xp, "xp", 0); ///< Its experience points.
};

} // namespace zimo
