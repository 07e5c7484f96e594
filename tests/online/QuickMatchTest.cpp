/*
 * Plays quick matches on simulated devices that share one server, first from the search to the
 * payout, then with something going wrong during the search: the player leaves, the line is slow
 * or cut, an answer is lost, or the game is minimised. The tests step the table until a text or a
 * state appears, and mostly end with the coins on the server, which must be short of the entry fee
 * just when a match was made. The delay, the cut and the lost answer are switched in mid-search,
 * so the order of those lines decides which request they hit.
 */
#include "support/table/Table.h"
#include "wire/Json.h"

#include <gtest/gtest.h>

namespace {

using test::Glance;
using test::Table;

// There may be fewer people than seats: Company{1, 4} must still get its match started and played
// to the end.
struct Company {
    int people;
    int seats;
};

using WholeQuickMatch = testing::TestWithParam<Company>;

TEST_P(WholeQuickMatch, IsPlayedLegallyShownAlikeAndPaid) {
    const auto [people, seats] = GetParam();
    Table table(people);
    const auto all = table.everybody();
    table.search(all, seats);
    ASSERT_TRUE(table.awaitStart(all));
    // Checked before play begins, so that the fee is seen apart from the payout at the end.
    for (const int who : all)
        EXPECT_EQ(table.statsOf(table[who])["c"], Table::startingCoins - Table::entryFee);

    ASSERT_TRUE(table.playToEnd(all));
    for (const int who : all) {
        table.expectSettled(who);
        EXPECT_EQ(table.audit.entry("p" + std::to_string(who + 1))["b"], -1)
            << "An attentive player timed out.";
    }
    table[0].tapText("HOME");
    EXPECT_TRUE(table.stepUntil([&] { return table[0].glance().screen == Glance::Home; }));
}

INSTANTIATE_TEST_SUITE_P(, WholeQuickMatch,
                         testing::Values(Company{2, 2}, Company{3, 3}, Company{4, 4}, Company{1, 2},
                                         Company{1, 3}, Company{1, 4}),
                         [](const auto& row) {
                             // Turns Company{1, 4} into "1PeopleIn4Seats". Names must be unique
                             // within the suite, so two rows may not be equal.
                             return std::to_string(row.param.people) + "PeopleIn" +
                                    std::to_string(row.param.seats) + "Seats";
                         });

// A search is open as long as the lobby holds its request as text under the player's id.
bool isWaiting(Table& table, int who) {
    return table.server.read(server::Db::Lobby, "cmd/" + table[who].uid()).isString();
}

TEST(QuickMatch, ASearchThatIsLeftIsWithdrawn) {
    Table table(1);
    table.search({0}, 2);
    // A countdown at 00:29 serves, here and further down, as the sign that the search is under way
    // and its request stored.
    ASSERT_TRUE(table.stepUntil([&] { return table[0].shows("00:29"); }));
    EXPECT_TRUE(table[0].shows("Looking for opponents..."));
    EXPECT_TRUE(isWaiting(table, 0));

    table.leave(0);
    table.step(15);
    EXPECT_EQ(table[0].glance().screen, Glance::Home);
    EXPECT_FALSE(isWaiting(table, 0));
    EXPECT_EQ(table.statsOf(table[0])["c"], Table::startingCoins);
}

TEST(QuickMatch, AMatchMadeWhileTheExitIsAskedTakesTheQuestionBack) {
    constexpr auto question = "Do you want to leave this game?";
    Table table(2);
    table.search({0}, 2);
    ASSERT_TRUE(table.stepUntil([&] { return table[0].shows("00:29"); }));
    table[0].pressBack();
    ASSERT_TRUE(table.stepUntil([&] { return table[0].shows(question); }));
    // The second search provides the opponent while the first device still has the question open.
    table.search({1}, 2);
    ASSERT_TRUE(table.awaitStart({0, 1}));
    // The question was about the search: a yes now would forfeit the fee of a match it never asked about.
    table.step(2);
    EXPECT_FALSE(table[0].shows(question));
}

TEST(QuickMatch, ASearchWithoutAnswerEndsInTheMenuAndCostsNothing) {
    // The line goes before the request is stored, or after.
    for (const bool stored : {false, true}) {
        Table table(1);
        // A delay of 60 s from the outset keeps the request from the server until the search has
        // ended. In the other round the line works until the countdown runs, and is then cut.
        table[0].delayMs = stored ? 0 : 60'000;
        table.search({0}, 2);
        ASSERT_TRUE(!stored || table.stepUntil([&] { return table[0].shows("00:29"); }));
        table[0].setCutOff(stored);
        // Out of reach, the end of the countdown waits a few seconds for an answer that the server gave.
        ASSERT_TRUE(table.stepUntil([&] { return table[0].shows("No match found"); }, stored ? 36 : 15));
        // The line works again before the last check, so a late request has time to arrive and a
        // stored one to be withdrawn. Neither may be left waiting.
        table[0].setCutOff(false);
        table[0].delayMs = 0;
        table.step(15);
        EXPECT_FALSE(isWaiting(table, 0));

        table[0].tapText("OK");
        EXPECT_TRUE(table.stepUntil([&] { return table[0].glance().screen == Glance::Home; }));
        EXPECT_EQ(table.statsOf(table[0])["c"], Table::startingCoins);
    }
}

TEST(QuickMatch, AMatchMadeAsTheSearchRunsOutIsPlayed) {
    Table table(2);
    table.search({1}, 2);
    ASSERT_TRUE(table.stepUntil([&] { return table[1].shows("00:29"); }));
    // The server makes the match, and its answer waits in the line until the countdown has ended.
    table[1].delayMs = 29'500;
    // The match is made here, with about 29 s still on the countdown, so an answer held for 29.5 s
    // comes just after its end.
    table.search({0}, 2);
    bool toldNoMatch = false;
    // Looks for the message at each step, as it could come and go between two separate checks.
    const auto watchFor = [&](const std::function<bool()>& condition) {
        return table.stepUntil([&] {
            toldNoMatch |= table[1].shows("No match found");
            return condition();
        });
    };
    // Two waits are needed: 00:01 is also absent now, at the start, so only its disappearance
    // after being seen shows that the countdown is over.
    ASSERT_TRUE(watchFor([&] { return table[1].shows("00:01"); }));
    ASSERT_TRUE(watchFor([&] { return !table[1].shows("00:01"); }));
    table.step(3);
    table[1].delayMs = 0;
    ASSERT_TRUE(watchFor([&] { return table[1].glance().moveCount >= 0; }));
    EXPECT_FALSE(toldNoMatch);
    for (const int who : {0, 1})
        EXPECT_EQ(table.statsOf(table[who])["c"], Table::startingCoins - Table::entryFee);
}

TEST(QuickMatch, ARequestThatWaitedForTheLineUntilItWasGivenUpMakesNoMatch) {
    Table table(2);
    // One exchange clears the way for the request, and the next comes too late.
    table[0].delayMs = 12'000;
    table.search({0}, 2);
    ASSERT_TRUE(table.stepUntil([&] { return table[0].shows("No match found"); }));
    // Raised again so that nothing from the first device gets through while the second one's
    // request is being stored.
    table[0].delayMs = 60'000;
    table.search({1}, 2);
    ASSERT_TRUE(table.stepUntil([&] { return isWaiting(table, 1); }));
    // Whatever was held back can now arrive while a real opponent waits. If the old request still
    // counted, it would be matched and cost the fee.
    table[0].delayMs = 0;
    table.step(3);
    EXPECT_EQ(table.statsOf(table[0])["c"], Table::startingCoins);
}

TEST(QuickMatch, ARequestWhoseAnswerIsLostMakesOneMatch) {
    Table table(2);
    table.search({1}, 2);
    ASSERT_TRUE(table.stepUntil([&] { return isWaiting(table, 1); }));
    // Set only once the first request is stored, so the answer lost is one to the second player,
    // whose request makes the match.
    table.server.losesNextAnswer = true;
    table.search({0}, 2);
    ASSERT_TRUE(table.awaitStart({0}));
    // Asking again must find the match already made: a second request would be left in the lobby,
    // and a second match would take another fee.
    EXPECT_FALSE(isWaiting(table, 0));
    EXPECT_EQ(table.statsOf(table[0])["c"], Table::startingCoins - Table::entryFee);
}

TEST(QuickMatch, AMatchMadeWhileMinimisedIsJoinedUnderWay) {
    Table table(2);
    table.search({0}, 2);
    ASSERT_TRUE(table.stepUntil([&] { return table[0].shows("00:29"); }));
    table[0].setMinimised(true);
    table.search({1}, 2);
    ASSERT_TRUE(table.awaitStart({1}));
    // Thirty moves pass before the minimised device returns, so it has to join a match well past
    // its start.
    ASSERT_TRUE(table.playMoves(30));

    table[0].setMinimised(false);
    ASSERT_TRUE(table.awaitStart({0}) && table.playMoves(30));
    table.leave(1);
    ASSERT_TRUE(table.playToEnd({0}));
    table.expectSettled(0);
    EXPECT_TRUE(table[0].shows("Left the game"));
}

TEST(QuickMatch, AnEditedNameAndAvatarShowToTheOpponent) {
    Table table(2);
    test::Device& editor = table[0];
    // Must differ from the present avatar, or the last check would pass without any edit.
    const int chosen = editor.look()["user"]["a"] == "2" ? 3 : 2;
    const auto tapPicture = [&](const std::string& file) {
        editor.tapPicture(file);
        table.step(3);
    };
    tapPicture("default_pic_border.png");
    tapPicture("edit.png");
    editor.type("Zoë~Ann");
    tapPicture("edit.png");
    // Tags count from 0 and avatars from 1, so avatar 3 has tag 2.
    editor.tapTag(chosen - 1);
    // Taps only while the button shows, and at most twice, so the loop ends even if SAVE stays.
    for (int saves = 0; saves < 2 && editor.shows("SAVE"); ++saves) {
        editor.tapText("SAVE");
        table.step(3);
    }
    // Closes what is still open after saving, so that the menu can be used for the search.
    if (editor.look()["popups"] != 0)
        editor.pressBack();
    table.step(2);

    table.search({0, 1}, 2);
    ASSERT_TRUE(table.awaitStart({0, 1}));
    EXPECT_TRUE(table[1].shows("Zoë Ann")) << "The separator of a request's fields travels as a blank.";
    EXPECT_EQ(table[1].look()["seats"]["p1"]["avatar"], std::to_string(chosen));
}

} // namespace
