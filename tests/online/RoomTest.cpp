/*
 * Takes private rooms through their whole life: a creator opens one, guests join by id or by link,
 * and the creator starts the match. The later tests interrupt this at different moments by
 * leaving, cutting the line, losing an answer, killing a device or spoiling a stored field. They
 * compare what the devices show with the room's node under "R/" in the lobby and with the players'
 * coins. Behind many of them stands one rule: the fee is paid by those who sit in the room when
 * the match is made, and by nobody else.
 */
#include "support/table/Table.h"
#include "wire/Json.h"

#include <gmock/gmock.h>

namespace {

using test::Glance;
using test::Table;

// Gives up at a limit of 15 and returns false instead of failing, so each caller decides whether
// the test can go on without the text.
bool awaitText(Table& table, int who, const std::string& text) {
    return table.stepUntil([&] { return table[who].shows(text); }, 15);
}

/// The link in the invitation that the room's creator shares.
std::string shareInvitation(Table& table, int creator) {
    table[creator].tapPicture("generic.png");
    EXPECT_TRUE(table.stepUntil([&] { return table[creator].look()["shared"].isString(); }));
    const std::string text = table[creator].look()["shared"].asString();
    const std::size_t start = text.find('\n') + 1;
    return text.substr(start, text.find('\n', start) - start);
}

void acceptInvitation(Table& table, int who, const std::string& link) {
    table[who].openLink(link);
    // A failed ASSERT returns from this helper only, so the caller still has to check that the
    // guest got in.
    ASSERT_TRUE(awaitText(table, who, "Accept"));
    table.step();
    table[who].tapText("Accept");
    table.awaitButton();
}

/// The refusal leaves the menu as it was, with the dialog that the id was typed in.
void expectRefused(Table& table, int who, const std::string& toast) {
    ASSERT_TRUE(awaitText(table, who, toast)) << testing::PrintToString(table[who].texts());
    table.step(4);
    // A guest who typed the id still has that dialog open, and one Back must close it. Without the
    // dialog no Back is pressed, as that would act on the menu itself.
    if (table[who].shows("Join Room"))
        table[who].pressBack();
    table.step(2);
    const wire::Value seen = table[who].look();
    EXPECT_EQ(table[who].glance().screen, Glance::Home);
    // The screen alone would not show a menu that is stuck: a loader or popup left over would
    // block it, and the music must be the menu's again.
    EXPECT_EQ(seen["loader"], false);
    EXPECT_EQ(seen["popups"], 0);
    EXPECT_EQ(seen["music"], "scrap.mp3");
}

using WholeRoom = testing::TestWithParam<int>;

TEST_P(WholeRoom, IsJoinedByIdAndByLinkPlayedAndPaid) {
    const int seats = GetParam();
    Table table(seats);
    const std::string roomId = table.createRoom(0, seats);
    const std::string link = shareInvitation(table, 0);
    for (int guest = 1; guest < seats; ++guest) {
        // Tried before each guest comes in, so a room for four refuses to start with one, two and
        // three people in it.
        table[0].tapText("StartGame");
        table.step(2);
        ASSERT_TRUE(table[0].shows("StartGame")) << "It started with a seat free.";
        // Mixes the two ways in. Of three seats, guest 1 takes the link and guest 2 the id; of
        // four, guest 2 takes the link and guests 1 and 3 the id. The last guest always uses the
        // id, so a room for two is joined by id alone.
        if (guest % 2 == seats % 2)
            acceptInvitation(table, guest, link);
        else
            table.joinRoom({guest}, roomId);
        ASSERT_TRUE(awaitText(table, guest, "Room Joined"));
    }
    table.step(2);

    table[0].tapText("StartGame");
    ASSERT_TRUE(table.awaitStart(table.everybody()));
    // The notice of the waiting guest must not stay on top of the match.
    EXPECT_FALSE(table[1].shows("Room Joined"));
    ASSERT_TRUE(table.playToEnd(table.everybody()));
    for (const int who : table.everybody())
        table.expectSettled(who);
}

INSTANTIATE_TEST_SUITE_P(, WholeRoom, testing::Values(2, 3, 4), testing::PrintToStringParamName());

TEST(Room, OfTwoWhoRaceForTheLastSeatOneGetsIt) {
    Table table(3);
    const std::string roomId = table.createRoom(0, 2);
    // Switched on only after the room exists, so it affects the two joins and not the creation.
    table.racing = true;
    table.joinRoom({1, 2}, roomId);
    // Which guest wins is left open, so the server is asked who holds the seat. The other is then
    // 3 - seated: 2 if guest 1 got it, 1 if guest 2 did.
    const int seated = table.server.read(server::Db::Lobby, "R/" + roomId)["p2"] == table[1].uid() ? 1 : 2;
    expectRefused(table, 3 - seated, "Room is Full");
    EXPECT_TRUE(table[seated].shows("Room Joined"));
}

TEST(Room, AnIdThatIsInUseIsDrawnAgain) {
    // The same seed draws the same id.
    const std::string taken = Table(1).createRoom(0, 2);
    // The first table is gone by now, and this one starts from the seed again, so its first draw
    // gives the id that is marked as taken below.
    Table table(1);
    table.server.seed(server::Db::Lobby, "R/" + taken, wire::Value::Map{{"c", "somebody"}});
    EXPECT_NE(table.createRoom(0, 2), taken);
    // The room that was there first must not have been overwritten.
    EXPECT_EQ(table.server.read(server::Db::Lobby, "R/" + taken)["c"], "somebody");
}

TEST(Room, ARefusedGuestKeepsAUsableMenu) {
    Table table(2);
    const std::string roomId = table.createRoom(0, 2);
    // An id with no room behind it gets the same words as a room that has closed.
    table.joinRoom({1}, "12345");
    expectRefused(table, 1, "Game already Started");

    const std::string wallet = "S/" + table[1].uid() + "/c";
    // One coin short is refused, and further down exactly the fee is enough. The same guest tries
    // all three times, so each refusal must leave its menu fit for another join.
    table.server.seed(server::Db::Main, wallet, Table::entryFee - 1);
    table.joinRoom({1}, roomId);
    expectRefused(table, 1, "Not Enough coins");

    table.server.seed(server::Db::Main, wallet, Table::entryFee);
    table.joinRoom({1}, roomId);
    EXPECT_TRUE(awaitText(table, 1, "Room Joined"));
}

// The room's dialogs lie over the menu, so the screen alone does not prove that a player is out.
// The creator's StartGame, the guest's notice and the question about leaving must be gone too.
bool isHome(Table& table, int who) {
    return table[who].glance().screen == Glance::Home && !table[who].shows("StartGame") &&
           !table[who].shows("Room Joined") && !table[who].shows("YES");
}

// Null once the room has been closed.
wire::Value roomOnServer(Table& table, const std::string& roomId) {
    return table.server.read(server::Db::Lobby, "R/" + roomId);
}

/// Seats guest 2 in the room that guest 1 has left, and has the creator start it: the creator's start takes
/// those who sit in the room, and nobody else.
void expectOnlyTheSeatedPay(Table& table, const std::string& roomId) {
    table.joinRoom({2}, roomId);
    ASSERT_TRUE(awaitText(table, 2, "Room Joined"));
    table.step(2);
    table[0].tapText("StartGame");
    ASSERT_TRUE(table.awaitStart({0, 2}));
    // Guest 1 sat in this room earlier but not at the start, so its coins must be untouched.
    EXPECT_EQ(table.statsOf(table[1])["c"], Table::startingCoins);
    EXPECT_EQ(table.statsOf(table[2])["c"], Table::startingCoins - Table::entryFee);
}

TEST(Room, AGuestWhoLeavesBeforeTheStartGivesBackItsSeatAndPaysNothing) {
    Table table(3);
    const std::string roomId = table.createRoom(0, 2);
    table.joinRoom({1}, roomId);
    ASSERT_TRUE(awaitText(table, 1, "Room Joined"));
    table.leave(1);
    ASSERT_TRUE(table.stepUntil([&] { return isHome(table, 1); }, 5));
    EXPECT_EQ(roomOnServer(table, roomId)["p2"], "");

    // The room has a single seat for a guest, so the next one can join only if the seat was truly
    // given back.
    expectOnlyTheSeatedPay(table, roomId);
}

TEST(Room, ACreatorWhoLeavesClosesTheRoomAndThoseWaitingAreToldSo) {
    Table table(3);
    // Four seats for three people keep the room waiting, with two guests to be told.
    const std::string roomId = table.createRoom(0, 4);
    table.joinRoom({1, 2}, roomId);
    ASSERT_TRUE(awaitText(table, 1, "Room Joined") && awaitText(table, 2, "Room Joined"));
    table.leave(0);
    for (const int guest : {1, 2})
        EXPECT_TRUE(awaitText(table, guest, "Game already Started"));
    EXPECT_TRUE(table.stepUntil([&] { return isHome(table, 0) && isHome(table, 1) && isHome(table, 2); }, 5));
    // When the creator leaves, the whole node goes, whereas a guest who leaves clears only its own
    // seat.
    EXPECT_TRUE(roomOnServer(table, roomId).isNull());
    for (const int who : {0, 1, 2})
        EXPECT_EQ(table.statsOf(table[who])["c"], Table::startingCoins);
}

TEST(Room, AGuestWhoLeavesAsTheCreatorStartsPaysOnlyForAMatchItIsSeatedIn) {
    // Whose line is slow decides which of the two the server takes first.
    for (const int slow : {0, 1}) {
        // Each round has a table of its own, as the coins and the audit of one would spoil the
        // checks of the other.
        Table table(2);
        table.joinRoom({1}, table.createRoom(0, 2));
        ASSERT_TRUE(awaitText(table, 1, "Room Joined"));
        table.step(2);
        // The question is opened while both lines are still fast. Only the start and the
        // confirmation then compete, with one of them held back by 3 s.
        table[1].pressBack();
        table.step();
        table[slow].delayMs = 3000;
        table[0].tapText("StartGame");
        table.confirmExit(1);
        ASSERT_TRUE(table.stepUntil([&] { return isHome(table, 1); }, 20));
        table[slow].delayMs = 0;
        table.step(5);

        // With the creator's line slow, the guest's leaving arrives first, the room is no longer
        // full, and no match may come of the start.
        if (slow == 0) {
            EXPECT_TRUE(table.audit.key.empty());
            for (const int who : {0, 1})
                EXPECT_EQ(table.statsOf(table[who])["c"], Table::startingCoins);
        } else {
            // It was seated, and has left the match, which its creator has won.
            ASSERT_FALSE(table.audit.key.empty());
            EXPECT_EQ(table.statsOf(table[1])["c"], Table::startingCoins - Table::entryFee);
            EXPECT_EQ(table.audit.entry("p2")["s"], 3);
            // The creator paid one fee and wins both: startingCoins - entryFee + 2 * entryFee is
            // one fee more than at the start.
            EXPECT_TRUE(table.stepUntil(
                [&] { return table.statsOf(table[0])["c"] == Table::startingCoins + Table::entryFee; }));
        }
    }
}

TEST(Room, AGuestWhoseAnswerIsLostKeepsTheSeat) {
    Table table(2);
    const std::string roomId = table.createRoom(0, 2);
    table.server.losesNextAnswer = true;
    table.joinRoom({1}, roomId);
    EXPECT_TRUE(awaitText(table, 1, "Room Joined"));
    // Shows that an answer really was lost: with the flag still set, the join would have proved
    // nothing.
    EXPECT_FALSE(table.server.losesNextAnswer);
}

TEST(Room, AGuestKilledBeforeTheAnswerToItsJoinTakesTheSeatItHoldsWhenItJoinsAgain) {
    Table table(2);
    const std::string roomId = table.createRoom(0, 2);
    table.server.losesNextAnswer = true;
    table.joinRoom({1}, roomId);
    // Once the flag has dropped, the server has handled the join and withheld its answer. Killing
    // the device earlier could leave no seat to come back to.
    ASSERT_TRUE(table.stepUntil([&] { return !table.server.losesNextAnswer; }, 15));
    const std::string guest = table[1].uid();
    table[1].kill();
    ASSERT_EQ(roomOnServer(table, roomId)["p2"], guest);
    // Started with the table's present time, so the device does not fall behind the others.
    table[1].launch(table.nowMs());
    table.enterMenu({1});
    // The room for two is now full, and one of the seats is held by this very guest. It must be
    // recognised by its id, as a mere count of free seats would turn it away.
    table.joinRoom({1}, roomId);
    EXPECT_TRUE(awaitText(table, 1, "Room Joined")) << testing::PrintToString(table[1].texts());
}

TEST(Room, AGuestWhoGivesUpAJoinWhoseAnswerWasLostHandsBackTheSeatAndPaysNothing) {
    // The line comes back in the same run, or the device is killed first and started again.
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed in the menu" : "its line comes back");
        Table table(3);
        const std::string roomId = table.createRoom(0, 2);
        // Short steps cut the line after the join is stored and before the device has sent it again.
        table.frameMs = 50;
        // The dialog is worked by hand so that the loss can be set between typing and the last
        // tap. Set any earlier, it could be used up by another exchange.
        table[1].tapPicture("friends.png");
        table.awaitButton();
        table[1].type(roomId);
        table.step(20);
        table.server.losesNextAnswer = true;
        table[1].tapText("Join Room");
        ASSERT_TRUE(table.stepUntil([&] { return !table.server.losesNextAnswer; }, 15));
        table[1].setCutOff(true);
        // Back to long steps for the wait until the loader gives up.
        table.frameMs = 1000;
        // The server has seated a guest who does not know it yet: the state that the rest of the
        // test has to undo.
        ASSERT_EQ(roomOnServer(table, roomId)["p2"], table[1].uid());

        // Its loader runs out, and it is in the menu while its line is down.
        ASSERT_TRUE(table.stepUntil([&] { return isHome(table, 1); }, 60));
        EXPECT_FALSE(table[1].shows("Room Joined"));
        if (killed) {
            const std::string guest = table[1].uid();
            table[1].kill();
            table.step(5);
            // The seat is still held after the kill, so giving it back is left to the device once
            // it has been started again.
            ASSERT_EQ(roomOnServer(table, roomId)["p2"], guest);
            table[1].launch(table.nowMs());
            table.enterMenu({1});
        } else {
            table[1].setCutOff(false);
        }
        // Waits for the server to see the seat free, since the creator could otherwise start with
        // a guest who has gone.
        ASSERT_TRUE(table.stepUntil([&] { return roomOnServer(table, roomId)["p2"] == ""; }, 15));

        expectOnlyTheSeatedPay(table, roomId);
    }
}

TEST(Room, AStartThatWaitedForTheLineUntilItWasGivenUpMakesNoMatch) {
    Table table(2);
    table.joinRoom({1}, table.createRoom(0, 2));
    table.step(3);
    // Cut before the tap, so the start cannot reach the server while the creator waits for it.
    table[0].setCutOff(true);
    table[0].tapText("StartGame");
    ASSERT_TRUE(table.stepUntil([&] { return table[0].glance().screen == Glance::Home; }));
    table[0].setCutOff(false);
    // Time for a held start to go out after all. If it still counted, the match would be made and
    // the fee taken.
    table.step(10);
    EXPECT_EQ(table.statsOf(table[0])["c"], Table::startingCoins);
}

TEST(Room, AGuestWhoWasAwayAtTheStartJoinsAndCanPlayAgain) {
    Table table(2);
    for (int match = 0; match < 2; ++match) {
        table.joinRoom({1}, table.createRoom(0, 2));
        ASSERT_TRUE(awaitText(table, 1, "Room Joined"));
        // Out of view before the start, so the guest misses the moment when the match begins and
        // has to find it on its return.
        table[1].setMinimised(true);
        table.step(2);
        table[0].tapText("StartGame");
        ASSERT_TRUE(table.awaitStart({0}));
        table[1].setMinimised(false);
        ASSERT_TRUE(table.awaitStart({1}) && table.playMoves(5));

        // The lobby database is closed after a room's match, and must open again for the next.
        table.leave(0);
        // With the creator gone, the guest is the only one left to play to the end, and wins.
        ASSERT_TRUE(table.playToEnd({1}));
        table[1].tapText("HOME");
        // The menu's popup opens in the frame after the menu.
        table.step(4);
        table.closePopUps({0, 1});
    }
    // Each match costs the guest one fee and pays back two, a gain of one, so two matches make
    // two.
    EXPECT_EQ(table.statsOf(table[1])["c"], Table::startingCoins + 2 * Table::entryFee);
}

TEST(Room, ARoomThatLosesItsStateSeatCountOrCreatorIsGivenUpWithAMessageByThoseInIt) {
    // The server lets nobody leave such a room, so staying in it would leave no way back.
    for (const auto& [key, spoilt] :
         {std::pair("n", wire::Value("")), std::pair("n", wire::Value(0)), std::pair("n", wire::Value(9)),
          std::pair("n", wire::Value("3")), std::pair("s", wire::Value("open")),
          std::pair("c", wire::Value("other"))}) {
        SCOPED_TRACE(testing::Message() << key << " " << spoilt);
        // A new table for each case, so every room is sound until its one field is spoilt.
        Table table(2);
        const std::string roomId = table.createRoom(0, 3);
        table.joinRoom({1}, roomId);
        ASSERT_TRUE(awaitText(table, 1, "Room Joined"));
        // Written straight to the server while both players sit in the room, so they learn of it
        // as a change. The text "3" counts as spoilt although the room was made for three, because
        // its type is wrong.
        table.server.seed(server::Db::Lobby, "R/" + roomId + "/" + key, spoilt);
        // Neither player presses anything: both must be told and brought back to the menu, creator
        // and guest alike.
        for (const int who : {0, 1}) {
            EXPECT_TRUE(awaitText(table, who, "Game already Started"));
            EXPECT_TRUE(table.stepUntil([&] { return isHome(table, who); }, 15));
        }
    }
}

TEST(Room, AGuestLeavesARoomWithFieldsItCannotReadAndTheyStayAsStored) {
    // The server lets a guest change nothing but its own seat on its way out.
    for (const auto& [key, value] : {std::pair("b", wire::Value("p")), std::pair("x", wire::Value(1))}) {
        SCOPED_TRACE(key);
        Table table(2);
        const std::string roomId = table.createRoom(0, 2);
        table.joinRoom({1}, roomId);
        ASSERT_TRUE(awaitText(table, 1, "Room Joined"));
        // Stored only after the guest is seated, since the test is about getting out of such a
        // room and not into it.
        table.server.seed(server::Db::Lobby, "R/" + roomId + "/" + key, value);
        table.step(2);
        table.leave(1);
        EXPECT_TRUE(table.stepUntil([&] { return isHome(table, 1); }, 15));
        EXPECT_EQ(roomOnServer(table, roomId)["p2"], "");
        // If the guest wrote back the whole room from what it could read, this field would be
        // changed or lost. Leaving must therefore touch its own seat alone.
        EXPECT_EQ(roomOnServer(table, roomId)[key], value);
    }
}

TEST(Room, ACreatorWhoLeavesAsAnAnswerWithoutASeatArrivesGetsHome) {
    // The answer's match is left at once, but the seat to mark as left has no node, and never will have.
    Table table(1);
    table.createRoom(0, 2);
    // The question is already open when the answer is stored, and the confirmation follows without
    // a step between, so the two meet.
    table[0].pressBack();
    table.step(2);
    // This answer names a match by its id but gives no seat, so the exit must not wait for one.
    table.server.seed(server::Db::Lobby, "ps/" + table[0].uid(), wire::Value::Map{{"id", "7"}});
    table.confirmExit(0);
    EXPECT_TRUE(table.stepUntil([&] { return isHome(table, 0); }, 15))
        << testing::PrintToString(table[0].texts());
}

} // namespace
