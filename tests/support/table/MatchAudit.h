#pragma once

#include "server/data/Record.h"
#include "support/Referee.h"
#include "support/table/Device.h"
#include "wire/Value.h"

#include <set>

namespace test {

/// Follows one match as the server holds it, and fails the test at an illegal move, at a turn taken by a
/// member who had no right to it then, or at a device that shows another position.
class MatchAudit {
public:
    std::string key;
    server::Db db = server::Db::Main;

    /// Takes every version of the match's node, with the time at which the server stored it.
    void observe(const wire::Value& match, std::int64_t timeMs);
    void compare(const Glance& device) const;
    /// Lets the user's device hand a turn on without a move.
    void expectLeave(const std::string& uid) { leavingUids.insert(uid); }

    const wire::Value& match() const { return latest; }
    int moveCount() const { return static_cast<int>(positions.size()) - 1; }
    /// The count as it stood then, by the server's clock; -1 before the match.
    int moveCountAt(std::int64_t timeMs) const;
    int seatCount() const { return referee.seatCount; }
    /// Empty for a computer seat.
    std::string uidOf(const std::string& seatKey) const;
    /// Whether the moving seat has rolled what brings its last token home.
    bool isAboutToFinish() const;
    std::string seatToMove() const { return latest["M"]["u"].asString(); }
    const wire::Value& entry(const std::string& seatKey) const { return latest["O"]["P"][seatKey]; }
    bool isOver() const { return latest["s"] == 4; }
    /// From 1; 0 while the seat has none.
    int placeOf(const std::string& seatKey) const;

private:
    void judgeMove(const wire::Value& before);
    void judgeProxies(const wire::Value& before, std::int64_t timeMs) const;
    bool hasLeft(int seat) const;
    bool mayBeHandedOn(const wire::Value& match) const;

    wire::Value latest;
    Referee referee{2};
    /// By move count.
    std::vector<Cells> positions;
    std::vector<std::int64_t> moveTimesMs;
    std::set<std::string> leavingUids;
};

} // namespace test
