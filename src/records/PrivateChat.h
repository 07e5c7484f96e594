#pragma once

#include "records/Fields.h"

namespace zimo {

/// A private message, as the server defines it.
class PrivateChat : public Reflection {
public:
    ZIMO_FIELD(std::string, M, "m", "");
    ZIMO_FIELD(std::string, S, "s", "");
};

} // namespace zimo
