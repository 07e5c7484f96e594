#pragma once

#include "records/Fields.h"

namespace zimo {

/// The player's profile.
class User : public Reflection {
public:
    ZIMO_FIELD(std::string, N, "n", "");     ///< Display name.
    ZIMO_FIELD(std::string, C, "c", "");     ///< Country code.
    ZIMO_FIELD(std::string, A, "a", "");     ///< Avatar: "1" to "20", "fb_" and an id, or empty.
    ZIMO_FIELD(std::string, P, "p", "");     ///< Provider: "fb", "g", "f" for a guest, or empty.
    ZIMO_FIELD(std::string, iId, "iid", ""); ///< Kept for the server.
};

} // namespace zimo
