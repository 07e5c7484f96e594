/*
 * Checks the parts that keep an online match in time and in step. The first tests call plain
 * functions: the time windows of a turn, and the text forms of dice and rolls. Next comes the
 * drawing of request ids, which depends on the last id in storage. The final test runs a real
 * client against a test server and withdraws its search, once alone and once just after a rival
 * was matched with it.
 */
#include "backend/FireBaseAuth.h"
#include "engine/scene/Layers.h"
#include "online/DiceText.h"
#include "online/RealTimeMultiplayer.h"
#include "online/TurnWindows.h"
#include "support/GameHarness.h"
#include "support/Rival.h"
#include "support/TestServer.h"
#include "ui/Storage.h"

#include <set>

namespace {

using namespace zimo;

TEST(TurnWindows, TheActingDeviceRunsOutBeforeTheOthers) {
    struct Row {
        std::int64_t startMinusNow, roll, move, claim;
    };
    // Negative starts lie in the past. With 16 s gone, the 15 s roll window is used up, 14 of the
    // 30 s for the move are left, and 16 of the 32 s for the claim. A start still to come does not
    // lengthen a window, and at exactly 30 s past, the move and claim windows are full again.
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
    // Faces run from 1 to 6, and a number too large for an int is refused, not wrapped.
    for (const char* text : {"", "6", "6~", "0~3", "7~3", "-1~3", "x~3", "99999999999~3"})
        EXPECT_FALSE(parseDiceText(text)) << text;
}

TEST(TurnRolls, CountOnlyForTheirOwnMove) {
    EXPECT_EQ(parseTurnRolls(formatTurnRolls({6, 2, 6}, 12), 12), (std::vector{6, 2, 6}));
    // The move number must match whole: "66~120" does not count for move 12.
    for (const char* text : {"", "66", "66~1", "66~120", "67~12", "6x~12", "6~6~12"})
        EXPECT_TRUE(parseTurnRolls(text, 12).empty()) << text;
}

using RequestId = test::EngineTest;

TEST_F(RequestId, IsAnyDigitButZeroAndTheLastOne) {
    for (int last = -1; last <= 9; ++last) {
        Storage::setLastRequestId(last);
        std::set<int> drawn, expected{1, 2, 3, 4, 5, 6, 7, 8, 9};
        // For -1 and 0 this removes nothing, so all nine digits are expected.
        expected.erase(last);
        // Drawing must not change the stored id, or a later draw could return the excluded digit.
        // If the draws are even, 300 of them practically never miss a digit.
        for (int draw = 0; draw < 300; ++draw)
            drawn.insert(RealTimeMultiplayer::getUniqueRequestId());
        EXPECT_EQ(drawn, expected);
    }
}

using WithdrawnSearch = test::GameTest;

TEST_F(WithdrawnSearch, JoinsTheMatchThatTheServerMadeBeforeTheWithdrawalOnly) {
    launch(server().url());
    showScene(make<Scene>());
    FireBaseAuth::getInstance()->anonymousSignIn();
    step(1);
    const std::string uid = FireBaseAuth::getInstance()->getCurrentUserId();
    const auto coins = [&] { return server().read(server::Db::Main, "S/" + uid + "/c"); };
    ASSERT_EQ(coins(), 5000);

    // The lone search goes first because it leaves the 5000 coins untouched for the second round,
    // which pays a fee of 1000.
    for (const bool rivalCame : {false, true}) {
        SCOPED_TRACE(rivalCame ? "matched at the last moment" : "never matched");
        const auto client = makeOwned<RealTimeMultiplayer>();
        client->initMultiPlayerDbReference();
        client->start2PMatch(1);
        // The rival can only be matched with a request that the server already holds.
        ASSERT_TRUE(stepUntil([&] { return server().read(server::Db::Lobby, "cmd/" + uid).isString(); }));
        // The server makes the match before the withdrawal arrives, and its answer is still on its way.
        test::Rival rival(server(), {"Maya", "4", "BR"});
        if (rivalCame)
            rival.search(2);
        // Stays empty until the callback runs, which tells "no answer yet" from "not matched".
        std::optional<bool> matched;
        client->withdrawSearch([&](bool found) { matched = found; });
        ASSERT_TRUE(stepUntil([&] { return matched.has_value(); }, 5));
        EXPECT_EQ(*matched, rivalCame);
        EXPECT_EQ(client->getMatchKey().empty(), !rivalCame);
        EXPECT_TRUE(server().read(server::Db::Lobby, "cmd/" + uid).isNull());
        EXPECT_EQ(coins(), rivalCame ? 4000 : 5000);
        client->removeListeners();
        client->dispose();
    }
}

} // namespace
