#include "support/table/MatchAudit.h"

#include "wire/Json.h"

#include <algorithm>

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace test {

namespace {

constexpr int seatLeft = 3, tokensPerSeat = 4;

Cells cellsOf(const wire::Value& move) {
    constexpr std::string_view tokenKeys = "efghijklnopqrsvw";
    Cells cells;
    for (std::size_t token = 0; token < cells.size(); ++token)
        cells[token] = static_cast<int>(move[tokenKeys.substr(token, 1)].asInt());
    return cells;
}

/// -1 for the empty key.
int seatToMoveIn(const wire::Value& match) {
    const std::string& key = match["M"]["u"].asString();
    return key.empty() ? -1 : key.back() - '1';
}

/// The roll for the present move; 0 while there is none.
int faceIn(const wire::Value& match) {
    const std::string& dice = match["D"].asString();
    return dice.ends_with(fmt::format("~{}", match["M"]["c"].asInt())) ? dice.front() - '0' : 0;
}

} // namespace

void MatchAudit::observe(const wire::Value& match, std::int64_t timeMs) {
    const wire::Value before = std::exchange(latest, match);
    judgeProxies(before, timeMs);
    if (match["M"]["c"] == moveCount())
        return;
    ASSERT_EQ(match["M"]["c"], moveCount() + 1) << "The audit has missed a move.";
    // The server dates every move itself, as the age of a turn decides when its seat may be claimed. Its
    // store may hold the move for a few steps after dating it, and a step may be as long as a minute.
    constexpr std::int64_t storedWithinMs = 61'000;
    if (const std::int64_t dateMs = match["M"]["t"].asInt(); moveCount() >= 0) {
        EXPECT_TRUE(dateMs <= timeMs && dateMs >= timeMs - storedWithinMs)
            << "A move dated other than by the server's clock, stored at " << timeMs << ": "
            << wire::toJson(match["M"]);
    }
    positions.push_back(cellsOf(match["M"]));
    moveTimesMs.push_back(match["M"]["t"].asInt());
    if (moveCount() > 0)
        return judgeMove(before);
    referee = Referee(static_cast<int>(match["O"]["P"].asMap().size()));
    EXPECT_EQ(positions.back(), referee.cells);
}

void MatchAudit::judgeMove(const wire::Value& before) {
    SCOPED_TRACE(wire::toJson(before) + "\n" + wire::toJson(latest));
    const Cells& after = positions.back();
    const std::string& text = latest["M"]["m"].asString();
    const int mover = seatToMoveIn(before);

    // A leaver's tokens go back to the yard with whichever move comes next.
    const Cells yard = startingCells(referee.seatCount);
    for (int token = 0; token < std::ssize(after); ++token) {
        const bool captured = text.find(fmt::format("#{},", token + 1)) != std::string::npos;
        if (hasLeft(token / tokensPerSeat) && after[token] == yard[token] && !captured)
            referee.cells[token] = yard[token];
    }

    if (text.empty() && mayBeHandedOn(before)) {
        EXPECT_EQ(after, referee.cells) << "A turn that is handed on moves nothing.";
        referee.seatToMove = (mover + 1) % referee.seatCount;
        referee.rolls.clear();
    } else {
        ASSERT_NE(faceIn(before), 0) << "A move without a roll.";
        EXPECT_EQ(referee.judge(mover, faceIn(before), after), "");
    }
    // The mover may not have heard yet that the next seat has left.
    const int next = seatToMoveIn(latest);
    for (int skips = 0; skips < referee.seatCount && referee.seatToMove != next; ++skips)
        if (hasLeft(referee.seatToMove) || hasFinished(after, referee.seatToMove, referee.seatCount))
            referee.seatToMove = (referee.seatToMove + 1) % referee.seatCount;
    if (next >= 0)
        EXPECT_EQ(next, referee.seatToMove) << "The wrong seat is to move.";
    else
        EXPECT_TRUE(hasFinished(after, mover, seatCount())) << "Nobody is to move.";
}

void MatchAudit::compare(const Glance& device) const {
    if (device.moveCount < 0)
        return;
    ASSERT_LE(device.moveCount, moveCount());
    Cells expected = positions[device.moveCount];
    const Cells yard = startingCells(referee.seatCount);
    for (int token = 0; token < std::ssize(expected); ++token)
        if (hasLeft(token / tokensPerSeat) && device.cells[token] == yard[token])
            expected[token] = yard[token];
    EXPECT_EQ(device.cells, expected) << device.seat << " at move " << device.moveCount;
}

/// A member may name itself proxy of another's seat only once that seat's turn is 30 s old. The server
/// names the proxy of a computer seat whose proxy has gone, or has given it up.
void MatchAudit::judgeProxies(const wire::Value& before, std::int64_t timeMs) const {
    constexpr std::int64_t claimAfterMs = 30'000;
    for (const auto& [seatKey, seen] : latest["O"]["P"].asMap()) {
        const wire::Value &proxy = seen["z"], &earlier = before["O"]["P"][seatKey]["z"];
        if (proxy.asString().empty() || proxy == earlier)
            continue;
        const std::string& gone = earlier.asString();
        if (uidOf(seatKey).empty() && (gone.empty() || entry(gone)["s"] != 1))
            continue;
        const std::int64_t turnAgeMs = timeMs - before["M"]["t"].asInt();
        EXPECT_TRUE(before["M"]["u"] == seatKey && proxy != seatKey && turnAgeMs >= claimAfterMs)
            << proxy.asString() << " claims " << seatKey << " with " << before["M"]["u"].asString()
            << " to move, at " << turnAgeMs << " ms into the turn";
    }
}

bool MatchAudit::hasLeft(int seat) const {
    return entry(fmt::format("p{}", seat + 1))["s"] == seatLeft;
}

bool MatchAudit::mayBeHandedOn(const wire::Value& match) const {
    const std::string& mover = match["M"]["u"].asString();
    return hasLeft(seatToMoveIn(match)) || leavingUids.contains(uidOf(mover)) ||
           leavingUids.contains(uidOf(match["O"]["P"][mover]["z"].asString()));
}

int MatchAudit::moveCountAt(std::int64_t timeMs) const {
    return static_cast<int>(std::ranges::upper_bound(moveTimesMs, timeMs) - moveTimesMs.begin()) - 1;
}

std::string MatchAudit::uidOf(const std::string& seatKey) const {
    return seatKey.empty() ? "" : latest["O"]["u" + seatKey.substr(1)].asString();
}

bool MatchAudit::isAboutToFinish() const {
    const int mover = seatToMoveIn(latest), face = faceIn(latest);
    return mover >= 0 && face > 0 &&
           std::ranges::any_of(legalOutcomes(referee.cells, mover, seatCount(), face),
                               [&](const Cells& after) { return hasFinished(after, mover, seatCount()); });
}

int MatchAudit::placeOf(const std::string& seatKey) const {
    for (int place = 1; place <= referee.seatCount; ++place)
        if (latest["O"]["W"][fmt::format("w{}", place)] == seatKey)
            return place;
    return 0;
}

} // namespace test
