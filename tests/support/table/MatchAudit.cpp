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

} // namespace

void MatchAudit::observe(const wire::Value& match) {
    const wire::Value before = std::exchange(latest, match);
    const std::string& mover = before["M"]["u"].asString();
    turnChangedHands |= before["O"]["P"][mover]["z"] != entry(mover)["z"];
    if (match["M"]["c"] == moveCount())
        return;
    ASSERT_EQ(match["M"]["c"], moveCount() + 1) << "The audit has missed a move.";
    positions.push_back(cellsOf(match["M"]));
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

    if (text.empty() && (hasLeft(mover) || leaverCount(latest) > leaverCount(before))) {
        EXPECT_EQ(after, referee.cells) << "A turn that is handed on moves nothing.";
        referee.seatToMove = seatToMoveIn(latest);
        return referee.rolls.clear();
    }

    const std::string& dice = before["D"].asString();
    ASSERT_TRUE(dice.ends_with(fmt::format("~{}", moveCount() - 1))) << "A move without a roll.";
    const int face = dice.front() - '0';
    const auto isLegal = [&] {
        Referee trial = referee;
        return follows(trial, mover, face);
    };
    // A match holds only its latest roll, so a device that takes a turn over may not know the earlier ones.
    while (turnChangedHands && !referee.rolls.empty() && !isLegal())
        referee.rolls.erase(referee.rolls.begin());
    ASSERT_TRUE(isLegal()) << "An illegal move, or the wrong seat after it. "
                           << referee.judge(mover, face, after);
    follows(referee, mover, face);
    turnChangedHands &= !referee.rolls.empty();
}

bool MatchAudit::follows(Referee& rules, int mover, int face) const {
    if (!rules.judge(mover, face, positions.back()).empty())
        return false;
    // The mover may not have heard yet that the next seat has left.
    const int next = seatToMoveIn(latest);
    for (int skips = 0; skips < rules.seatCount && rules.seatToMove != next; ++skips)
        if (hasLeft(rules.seatToMove) || hasFinished(rules.cells, rules.seatToMove, rules.seatCount))
            rules.seatToMove = (rules.seatToMove + 1) % rules.seatCount;
    return rules.seatToMove == next || (next < 0 && isOver());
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

bool MatchAudit::hasLeft(int seat) const {
    return entry(fmt::format("p{}", seat + 1))["s"] == seatLeft;
}

int MatchAudit::leaverCount(const wire::Value& match) const {
    return static_cast<int>(std::ranges::count_if(
        match["O"]["P"].asMap(), [](const auto& seat) { return seat.second["s"] == seatLeft; }));
}

int MatchAudit::placeOf(const std::string& seatKey) const {
    for (int place = 1; place <= referee.seatCount; ++place)
        if (latest["O"]["W"][fmt::format("w{}", place)] == seatKey)
            return place;
    return 0;
}

} // namespace test
