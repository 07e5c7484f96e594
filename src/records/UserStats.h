#pragma once

#include "records/Fields.h"
#include "records/ModeStats.h"

namespace zimo {

/// The player's wallet and progress.
class UserStats : public Reflection {
public:
    UserStats() {
        setM(engine::makeOwned<ModeStats>());
        setCM(engine::makeOwned<ModeStats>());
    }

    ZIMO_FIELD(std::int64_t, C, "c", 5000);            ///< Coins.
    ZIMO_FIELD(std::int64_t, Xp, "xp", 0);             ///< Experience points.
    ZIMO_FIELD(std::int64_t, L, "l", 0);               ///< Level.
    ZIMO_RECORD(ModeStats, CM, "CM", Refill::InPlace); ///< Games against the computer.
    ZIMO_RECORD(ModeStats, M, "M", Refill::InPlace);   ///< Online games.

    // Kept for the server; the game gives them no meaning.
    ZIMO_FIELD(std::int64_t, S, "s", 3);
    ZIMO_FIELD(std::int64_t, O, "o", 1);
    ZIMO_FIELD(std::string, V, "v", "");
    ZIMO_FIELD(std::int64_t, E, "e", 1);
    ZIMO_FIELD(std::int64_t, F, "f", 0);
    ZIMO_FIELD(std::int64_t, B, "b", 0);
    ZIMO_FIELD(bool, G, "g", false);
    ZIMO_FIELD(std::int64_t, U, "u", -1);
};

} // namespace zimo
