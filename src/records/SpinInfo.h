#pragma once

#include "records/Fields.h"

namespace zimo {

/// The last spin of the wheel of fortune.
class SpinInfo : public Reflection {
public:
    ZIMO_FIELD(std::int64_t, T, "t", 0); ///< Server time of the spin, in milliseconds.
    ZIMO_FIELD(int, SC, "sc", 0);        ///< Spins on that day.
};

} // namespace zimo
