#pragma once

#include "records/Fields.h"
#include "records/ModeStats.h"

namespace zimo {

/// The public statistics of a match's seats, keyed as in `UserStats` with the seat's number.
class Users : public Reflection {
public:
    ZIMO_FIELD(std::int64_t, C, "c", -1); ///< Number of seats.
    ZIMO_FIELD(std::int64_t, B, "b", -1); ///< Kept for the server.

    ZIMO_RECORD(ModeStats, M1, "M1", Refill::InPlace);   ///< Online games.
    ZIMO_RECORD(ModeStats, CM1, "CM1", Refill::InPlace); ///< Games against the computer.
    ZIMO_FIELD(std::int64_t, L1, "l1", 1);               ///< Level.
    ZIMO_FIELD(std::int64_t, C1, "c1", -1);
    ZIMO_FIELD(std::int64_t, E1, "e1", -1);
    ZIMO_FIELD(bool, G1, "g1", false);
    ZIMO_FIELD(std::string, V1, "v1", "");

    ZIMO_RECORD(ModeStats, M2, "M2", Refill::InPlace);
    ZIMO_RECORD(ModeStats, CM2, "CM2", Refill::InPlace);
    ZIMO_FIELD(std::int64_t, L2, "l2", 1);
    ZIMO_FIELD(std::int64_t, C2, "c2", -1);
    ZIMO_FIELD(std::int64_t, E2, "e2", -1);
    ZIMO_FIELD(bool, G2, "g2", false);
    ZIMO_FIELD(std::string, V2, "v2", "");

    ZIMO_RECORD(ModeStats, M3, "M3", Refill::InPlace);
    ZIMO_RECORD(ModeStats, CM3, "CM3", Refill::InPlace);
    ZIMO_FIELD(std::int64_t, L3, "l3", 1);
    ZIMO_FIELD(std::int64_t, C3, "c3", -1);
    ZIMO_FIELD(std::int64_t, E3, "e3", -1);
    ZIMO_FIELD(bool, G3, "g3", false);
    ZIMO_FIELD(std::string, V3, "v3", "");

    ZIMO_RECORD(ModeStats, M4, "M4", Refill::InPlace);
    ZIMO_RECORD(ModeStats, CM4, "CM4", Refill::InPlace);
    ZIMO_FIELD(std::int64_t, L4, "l4", 1);
    ZIMO_FIELD(std::int64_t, C4, "c4", -1);
    ZIMO_FIELD(std::int64_t, E4, "e4", -1);
    ZIMO_FIELD(bool, G4, "g4", false);
    ZIMO_FIELD(std::string, V4, "v4", "");

    /// Held in memory only: it has no key.
    std::int64_t getS() const { return s; }
    void setS(std::int64_t value) { s = value; }

private:
    std::int64_t s = -1;
};

} // namespace zimo
