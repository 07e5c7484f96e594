/*
 * Lets an automatic player finish whole local games and has the referee judge the rolls by the
 * cells they lead to. The fixture hooks into settle(), notices a new roll by a seat's roll count,
 * and then judges the roll before it. The test compares the result screen and the saved statistics
 * with the referee's finishing order.
 */
#include "game/LocalGameFixture.h"
#include "records/UserStats.h"
#include "screens/HomeScreen.h"
#include "screens/gameover/GameOverScreen.h"
#include "ui/Storage.h"

using namespace zimo;
using namespace test;

namespace {

/// Shows each roll to the referee once its move is over, which is when the next roll is made.
struct WholeGame : LocalGameTest, testing::WithParamInterface<std::tuple<GameMode, int>> {
    void settle() override {
        LocalGameTest::settle();
        if (!runningGame())
            return;
        recorded = recordedCells(game());
        drawn = drawnCells(game());
        for (const PlayerInfo* panel : game().getSeats()) {
            const int index = findSeat(panel->getPlayerId())->index;
            if (std::exchange(rollCounts[index], panel->getCurrentPlayerDiceRollCount()) == rollCounts[index])
                continue;
            // A new roll means that the move of the one before is complete, so the cells read
            // above are its outcome. At the first roll lastRoll is still empty, and nothing is
            // judged.
            judgeLastRoll();
            lastRoll = {index, panel->getCurrentDice()};
            names[index] = panel->getPlayerName();
        }
    }

    void judgeLastRoll() {
        EXPECT_EQ(drawn, recorded);
        if (lastRoll) {
            EXPECT_EQ(referee.judge(lastRoll->first, lastRoll->second, recorded), "");
        }
    }

    const GameMode mode = std::get<0>(GetParam());
    const int seatCount = std::get<1>(GetParam());
    // Built from seatCount, which must stay declared before it.
    Referee referee{seatCount};
    std::array<int, maxSeats> rollCounts{};
    std::array<std::string, maxSeats> names;
    std::optional<std::pair<int, int>> lastRoll;
    Cells recorded{}, drawn{};
};

TEST_P(WholeGame, IsLegalToTheEndAndRankedInFinishingOrder) {
    Storage::setUserStats(make<UserStats>());
    startGame(mode, seatCount);
    frameSeconds = 0.25;
    for (int step = 0; runningGame() && !HasFailure(); ++step) {
        ASSERT_LT(step, 50'000) << "the game has stalled";
        player.play(*this);
    }
    ASSERT_TRUE(find<GameOverScreen>());
    // No further roll follows the last move, so settle() has not judged it.
    judgeLastRoll();

    const std::vector<int>& order = referee.finishingOrder;
    ASSERT_FALSE(order.empty());
    // The seat left over at the end is not listed. A game against the computer may also stop
    // earlier, once seat 0 has finished.
    EXPECT_TRUE(std::ssize(order) == seatCount - 1 || (mode == COMPUTER_MODE && order.back() == 0));
    const bool won = order[0] == 0;
    const std::vector<std::string> texts = shownTexts();
    ASSERT_EQ(std::ssize(texts), seatCount + 1) << "a name for each seat, and the button";
    // The first place is left out, because seat 0 shows as YOU there.
    for (std::size_t place = 1; place < order.size(); ++place)
        EXPECT_EQ(texts[place + 1], names[order[place]]);
    EXPECT_EQ(findText("YOU") != nullptr, won);
    EXPECT_TRUE(findPicture(won ? "winner.png" : "loser.png"));
    EXPECT_EQ(Storage::getWinCount(), won);

    const bool counts = mode == COMPUTER_MODE;
    EXPECT_EQ(Storage::getUserStats()->getCM()->getP(), counts);
    EXPECT_EQ(Storage::getUserStats()->getCM()->getBs(), counts && won);
    EXPECT_EQ(Storage::getGameState(), !counts ? 2 : won ? 3 : 1);
    EXPECT_FALSE(logged("Missing"));

    tapText(trUpper("home"));
    EXPECT_TRUE(stepUntil([] { return find<HomeScreen>() != nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(, WholeGame,
                         testing::Combine(testing::Values(COMPUTER_MODE, LOCAL_MULTIPLAYER_MODE),
                                          testing::Range(2, 5)));

} // namespace
