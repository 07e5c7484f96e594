#pragma once

#include "records/Fields.h"

namespace zimo {

/// The users who wait for a match of three or four.
class Matching : public Reflection {
public:
    ZIMO_FIELD(std::string, Uid, "uid", "");
    ZIMO_FIELD(std::string, Uid1, "uid1", "");
    ZIMO_FIELD(std::string, Uid2, "uid2", "");
    ZIMO_FIELD(std::string, Uid3, "uid3", "");
};

} // namespace zimo
