#include "support/Referee.h"

#include <algorithm>

namespace test {
namespace {

// A token's progress is 0 on its start cell, 50 where it leaves the ring, and 56 at home.
constexpr int lastRingProgress = 50, homeProgress = 56;

int cornerOf(int seat, int seatCount) {
    return seatCount == 2 ? 2 * seat : seat;
}

int yardCellOf(int token, int seatCount) {
    return 77 + 4 * cornerOf(token / 4, seatCount) + token % 4;
}

int cellAt(int corner, int progress) {
    constexpr int firstColumnCells[] = {52, 59, 65, 71};
    if (progress > lastRingProgress)
        return firstColumnCells[corner] + progress - lastRingProgress - 1;
    const int ringIndex = (13 * corner + progress) % 52;
    return ringIndex == 51 ? 58 : ringIndex + 1;
}

/// -1 for a cell that is not on the corner's way.
int progressOf(int corner, int cell) {
    for (int progress = 0; progress <= homeProgress; ++progress)
        if (cellAt(corner, progress) == cell)
            return progress;
    return -1;
}

/// The first token of `seat` on the cell; -1 when it has none there.
int firstTokenOn(const Cells& cells, int cell, int seat) {
    for (int token = 4 * seat; token < 4 * seat + 4; ++token)
        if (cells[token] == cell)
            return token;
    return -1;
}

/// A landing sends one token of another seat back to its yard: that seat's first on the cell. Where tokens
/// of two other seats stand, the device that plays the move takes the first seat counting round from its
/// own, so either one may go.
void addLanding(std::vector<Cells>& outcomes, const Cells& landed, int cell, int seat, int seatCount) {
    bool captures = false;
    for (int other = 0; other < 4; ++other)
        if (const int victim = firstTokenOn(landed, cell, other); other != seat && victim >= 0) {
            Cells& after = outcomes.emplace_back(landed);
            after[victim] = yardCellOf(victim, seatCount);
            captures = true;
        }
    if (!captures)
        outcomes.push_back(landed);
}

bool earnsBonusRoll(const Cells& before, const Cells& after, int seat, int seatCount) {
    const int home = cellAt(cornerOf(seat, seatCount), homeProgress);
    for (int token = 0; token < 16; ++token)
        if (before[token] != after[token] && (token / 4 != seat || after[token] == home))
            return true;
    return false;
}

std::string describe(const Cells& cells) {
    std::string text;
    for (const int cell : cells)
        text += " " + std::to_string(cell);
    return text;
}

} // namespace

Cells startingCells(int seatCount) {
    Cells cells;
    for (int token = 0; token < 16; ++token)
        cells[token] = token / 4 < seatCount ? yardCellOf(token, seatCount) : -1;
    return cells;
}

bool hasFinished(const Cells& cells, int seat, int seatCount) {
    return std::ranges::count(cells, cellAt(cornerOf(seat, seatCount), homeProgress)) == 4;
}

std::vector<Cells> legalOutcomes(const Cells& cells, int seat, int seatCount, int face) {
    const int corner = cornerOf(seat, seatCount);
    std::vector<Cells> outcomes;
    for (int token = 4 * seat; token < 4 * seat + 4; ++token) {
        const bool inYard = cells[token] == yardCellOf(token, seatCount);
        const int progress = inYard ? 0 : progressOf(corner, cells[token]) + face;
        if (cells[token] < 0 || (inYard && face != 6) || progress > homeProgress)
            continue;
        Cells landed = cells;
        landed[token] = cellAt(corner, progress);
        const bool safe = progress % 13 == 0 || progress % 13 == 8;
        if (progress <= lastRingProgress && !safe)
            addLanding(outcomes, landed, landed[token], seat, seatCount);
        else
            outcomes.push_back(landed);
    }
    return outcomes;
}

std::string Referee::judge(int seat, int face, const Cells& after) {
    const std::string move = "seat " + std::to_string(seat) + " with a " + std::to_string(face);
    if (seat != seatToMove || face < 1 || face > 6)
        return move + " while seat " + std::to_string(seatToMove) + " was to move";

    rolls.push_back(face);
    const bool threeSixes = rolls == std::vector{6, 6, 6};
    const std::vector<Cells> outcomes =
        threeSixes ? std::vector<Cells>() : legalOutcomes(cells, seat, seatCount, face);
    if (outcomes.empty() ? after != cells : std::ranges::count(outcomes, after) == 0)
        return move + " went from" + describe(cells) + " to" + describe(after);

    const bool finished = hasFinished(after, seat, seatCount);
    const bool rollsAgain =
        !finished && !outcomes.empty() &&
        ((face == 6 && rolls.size() < 3) || earnsBonusRoll(cells, after, seat, seatCount));
    cells = after;
    if (finished)
        finishingOrder.push_back(seat);
    if (!rollsAgain) {
        rolls.clear();
        do
            seatToMove = (seatToMove + 1) % seatCount;
        while (seatToMove != seat && hasFinished(cells, seatToMove, seatCount));
    }
    return {};
}

} // namespace test
