#pragma once

#include "records/Fields.h"
#include "records/Player.h"

namespace zimo {

/// The seats of a match; an absent seat is null. A copy has seats of its own.
class P : public Reflection {
public:
    P() = default;
    P(const P& other) : P() { mapToData(other.toMap()); }

    ZIMO_RECORD(Player, P1, "p1", Refill::InPlace);
    ZIMO_RECORD(Player, P2, "p2", Refill::InPlace);
    ZIMO_RECORD(Player, P3, "p3", Refill::InPlace);
    ZIMO_RECORD(Player, P4, "p4", Refill::InPlace);

    /// The entry of seat "p1" to "p4"; null for any other key.
    Player* getPlayer(std::string_view seatKey) const {
        return seatKey == "p1"   ? getP1()
               : seatKey == "p2" ? getP2()
               : seatKey == "p3" ? getP3()
               : seatKey == "p4" ? getP4()
                                 : nullptr;
    }
};

} // namespace zimo
