#include "online/DiceText.h"
#include "online/RealTimeMultiplayer.h"
#include "online/TurnWindows.h"
#include "support/Harness.h"
#include "ui/Storage.h"

#include <set>

namespace {

using namespace zimo;

TEST(TurnWindows, TheActingDeviceRunsOutBeforeTheOthers) {
    struct Row {
        std::int64_t startMinusNow, roll, move, claim;
    };
    constexpr Row rows[] = {
        {2'000, 15'000, 30'000, 32'000}, {-400, 14'600, 29'600, 31'600}, {-16'000, 0, 14'000, 16'000},
        {-29'999, 0, 1, 2'001},          {-30'000, 0, 30'000, 32'000},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(rollWindowMs(row.startMinusNow), row.roll);
        EXPECT_EQ(moveWindowMs(row.startMinusNow), row.move);
        EXPECT_EQ(claimWindowMs(row.startMinusNow), row.claim);
    }
}

TEST(DiceText, NeedsAFaceAndACount) {
    EXPECT_EQ(parseDiceText(formatDiceText(6, 12)), (DiceText{6, 12}));
    for (const char* text : {"", "6", "6~", "0~3", "7~3", "-1~3", "x~3", "99999999999~3"})
        EXPECT_FALSE(parseDiceText(text)) << text;
}

TEST(TurnRolls, CountOnlyForTheirOwnMove) {
    EXPECT_EQ(parseTurnRolls(formatTurnRolls({6, 2, 6}, 12), 12), (std::vector{6, 2, 6}));
    for (const char* text : {"", "66", "66~1", "66~120", "67~12", "6x~12", "6~6~12"})
        EXPECT_TRUE(parseTurnRolls(text, 12).empty()) << text;
}

using RequestId = test::EngineTest;

TEST_F(RequestId, IsAnyDigitButZeroAndTheLastOne) {
    for (int last = -1; last <= 9; ++last) {
        Storage::setLastRequestId(last);
        std::set<int> drawn, expected{1, 2, 3, 4, 5, 6, 7, 8, 9};
        expected.erase(last);
        for (int draw = 0; draw < 300; ++draw)
            drawn.insert(RealTimeMultiplayer::getUniqueRequestId());
        EXPECT_EQ(drawn, expected);
    }
}

} // namespace
