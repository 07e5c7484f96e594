#pragma once

#include "support/Referee.h"
#include "support/table/Device.h"
#include "wire/Value.h"

namespace test {

/// Follows one match as the server holds it, and fails the test at an illegal move or at a device that
/// shows another position.
class MatchAudit {
public:
    /// Takes the match's node. It must see every roll and every move.
    void observe(const wire::Value& match);
    void compare(const Glance& device) const;

    const wire::Value& match() const { return latest; }
    int moveCount() const { return static_cast<int>(positions.size()) - 1; }
    std::string seatToMove() const { return latest["M"]["u"].asString(); }
    const wire::Value& entry(const std::string& seatKey) const { return latest["O"]["P"][seatKey]; }
    bool isOver() const { return latest["s"] == 4; }
    /// From 1; 0 while the seat has none.
    int placeOf(const std::string& seatKey) const;

private:
    void judgeMove(const wire::Value& before);
    /// Has the rules take the latest move, and says whether they allow it and agree on the next seat.
    bool follows(Referee& rules, int mover, int face) const;
    bool hasLeft(int seat) const;
    int leaverCount(const wire::Value& match) const;

    wire::Value latest;
    Referee referee{2};
    bool turnChangedHands = false;
    /// By move count.
    std::vector<Cells> positions;
};

} // namespace test
