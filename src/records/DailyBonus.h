#pragma once

#include "records/Fields.h"

namespace zimo {

/// The last daily reward that was claimed.
class DailyBonus : public Reflection {
public:
    ZIMO_FIELD(std::int64_t, T, "t", 0); ///< Server time of the claim, in milliseconds.
    ZIMO_FIELD(int, DC, "dc", 1);        ///< Day of the series, 1 to 7.
};

} // namespace zimo
