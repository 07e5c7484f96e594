#pragma once

#include "records/Fields.h"

namespace zimo {

/// The finishing order of a match and its prizes.
class Winners : public Reflection {
public:
    // Each place's seat key; empty until somebody takes it.
    ZIMO_FIELD(std::string, W1, "w1", "");
    ZIMO_FIELD(std::string, W2, "w2", "");
    ZIMO_FIELD(std::string, W3, "w3", "");
    ZIMO_FIELD(std::string, W4, "w4", "");

    // Each place's coins.
    ZIMO_FIELD(std::int64_t, C1, "c1", 0);
    ZIMO_FIELD(std::int64_t, C2, "c2", 0);
    ZIMO_FIELD(std::int64_t, C3, "c3", 0);
    ZIMO_FIELD(std::int64_t, C4, "c4", 0);
};

} // namespace zimo
