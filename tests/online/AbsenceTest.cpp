#include "support/table/Table.h"
#include "wire/Json.h"

#include <csignal>

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using test::Glance;
using test::Table;

constexpr auto botButton = "msg_flash.png";
constexpr auto noAnswer = "The server did not answer. Please try again.";

/// While it lasts, no file of this process grows, so the server, which runs in it, stores no change.
struct FullDisk {
    FullDisk() {
        std::signal(SIGXFSZ, SIG_IGN);
        limitFileSize(0);
    }
    ~FullDisk() { limitFileSize(RLIM_INFINITY); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    static void limitFileSize(rlim_t bytes) {
        const rlimit limit{bytes, RLIM_INFINITY};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
};

/// A quick match under way. Device N sits in seat N + 1.
struct Match : test::Table {
    explicit Match(int people, int seats = 0) : Table(people) {
        search(everybody(), seats ? seats : people);
        EXPECT_TRUE(awaitStart(everybody()));
        EXPECT_TRUE(playMoves(20));
    }

    /// Until the turn comes to the seat from another one.
    [[nodiscard]] bool awaitTurnOf(const std::string& seat) {
        return stepUntil([&] { return audit.seatToMove() != seat; }, 300) &&
               stepUntil([&] { return audit.seatToMove() == seat; }, 300);
    }

    [[nodiscard]] bool awaitRoll() {
        const std::string count = "~" + std::to_string(audit.moveCount());
        return stepUntil([&] { return audit.match()["D"].asString().ends_with(count); });
    }

    void expectCaughtUp(int who) {
        test::Device& device = devices[who];
        EXPECT_TRUE(stepUntil([&] { return device.glance().moveCount == audit.moveCount(); }, 15));
        EXPECT_TRUE(stepUntil([&] { return device.look()["loader"] == false; }, 10));
        step(2);
        EXPECT_FALSE(device.shows("Setting up the board..."));
    }
};

TEST(Absence, ASilentPlayerIsTakenOverAndTakesTheSeatBack) {
    Match match(2);
    ASSERT_TRUE(match.awaitTurnOf("p1"));
    match[0].attentive = false;
    match.step(13);
    EXPECT_EQ(match.audit.entry("p1")["b"], -1);
    ASSERT_TRUE(match.stepUntil([&] { return match[0].showsPicture(botButton); }, 5));
    ASSERT_TRUE(match.playMoves(20));
    EXPECT_EQ(match.audit.entry("p1")["z"], "") << "The player's own device plays, and needs no proxy.";

    // Asked for in the own turn, the seat comes back when that turn ends.
    ASSERT_TRUE(match.awaitTurnOf("p1"));
    ASSERT_TRUE(match.stepUntil([&] { return match[0].glance().moveCount == match.audit.moveCount(); }));
    match[0].tapPicture(botButton);
    match.awaitButton();
    EXPECT_TRUE(match[0].shows("Bot will be disabled at the end of the turn"));
    match[0].attentive = true;
    ASSERT_TRUE(match.awaitTurnOf("p1"));
    ASSERT_TRUE(match.playMoves(10));
    EXPECT_EQ(match.audit.entry("p1")["b"], -1);
    EXPECT_FALSE(match[0].showsPicture(botButton));
}

TEST(Absence, AKilledPlayerIsPlayedByAProxyAndSoAreTheComputerSeatsItPlayed) {
    Match match(2, 3);
    ASSERT_EQ(match.audit.entry("p3")["z"], "p1");
    match[0].kill();
    ASSERT_TRUE(match.playMoves(20));
    EXPECT_EQ(match.audit.entry("p1")["z"], "p2");
    EXPECT_EQ(match.audit.entry("p3")["z"], "p2");
}

TEST(Absence, APlayerWhoseProxyIsKilledPlaysOn) {
    Match match(2);
    match[0].setCutOff(true);
    ASSERT_TRUE(match.stepUntil([&] { return match.audit.entry("p1")["z"] == "p2"; }, 120));
    ASSERT_TRUE(match.awaitTurnOf("p2"));
    match[1].kill();
    match[0].setCutOff(false);
    EXPECT_TRUE(match.playMoves(10));
}

TEST(Absence, ALeaversTurnIsHandedOnAndItsTokensGoBack) {
    Match match(4);
    ASSERT_TRUE(match.playMoves(40));
    ASSERT_TRUE(match.awaitTurnOf("p2"));
    match[1].attentive = false;
    match.step(2);
    ASSERT_NE(match.audit.match()["M"]["i"].asInt() + match.audit.match()["M"]["j"].asInt(), 81 + 82);
    match.leave(1);
    EXPECT_EQ(match.audit.seatToMove(), "p3");
    ASSERT_TRUE(match.playMoves(3));
    EXPECT_EQ(match[1].glance().screen, Glance::Home);
    EXPECT_TRUE(match[0].shows("LEFT"));
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(match[0].glance().cells[4 + slot], 81 + slot);

    // The others have not heard of this one when they pass the turn to it.
    ASSERT_TRUE(match.awaitTurnOf("p3"));
    match[2].delayMs = 8000;
    match.leave(3);
    ASSERT_TRUE(match.playMoves(6));
    match[2].delayMs = 0;

    match.leave(2);
    ASSERT_TRUE(match.playToEnd({0}));
    match.expectSettled(0);
    EXPECT_EQ(match.audit.placeOf("p2"), 4);
}

TEST(Absence, ADeviceThatWasAwayCatchesUp) {
    Match match(3);
    using Switch = void (test::Device::*)(bool);
    for (const Switch away : {&test::Device::setCutOff, &test::Device::setMinimised}) {
        // For a moment, at each step of the own turn.
        for (int frames = 0; frames < 5; ++frames) {
            ASSERT_TRUE(match.awaitTurnOf("p1"));
            match.step(frames);
            (match[0].*away)(true);
            match.step(1);
            (match[0].*away)(false);
            match.expectCaughtUp(0);
        }
        // And for so long that another device plays the seat.
        (match[0].*away)(true);
        ASSERT_TRUE(match.playMoves(20));
        EXPECT_NE(match.audit.entry("p1")["z"], "");
        (match[0].*away)(false);
        match.expectCaughtUp(0);
        match[0].tapPicture(botButton);
        ASSERT_TRUE(match.stepUntil([&] { return match.audit.entry("p1")["b"] == -1; }));
    }
    EXPECT_TRUE(match.playMoves(10));
}

TEST(Absence, AMoveThatIsLostIsPlayedOnceMoreAndNotTwice) {
    Match match(2);
    for (int round = 0; round < 6; ++round) {
        // The device hears its roll, and is cut off before it moves.
        ASSERT_TRUE(match.awaitTurnOf("p1") && match.awaitRoll());
        match[0].setCutOff(true);
        match.step(4);
        match[0].setCutOff(false);
        ASSERT_TRUE(match.playMoves(1));
    }
    // A slow device's moves come after its proxy's, and are refused.
    match[0].delayMs = 17'000;
    ASSERT_TRUE(match.playMoves(20));
    match[0].delayMs = 0;
    match.expectCaughtUp(0);
}

TEST(Absence, OfTwoRollsForOneMoveTheFirstStands) {
    Match match(2);
    // The player's roll is held up until about the moment when a proxy rolls in its place.
    for (const int heldSeconds : {30, 31, 32, 33, 34, 35}) {
        ASSERT_TRUE(match.awaitTurnOf("p1"));
        match.step();
        match[0].delayMs = heldSeconds * 1000;
        ASSERT_TRUE(match.awaitRoll());
        match[0].delayMs = 0;
        const wire::Value roll = match.audit.match()["D"];
        ASSERT_TRUE(match.playMoves(1));
        EXPECT_EQ(match.audit.match()["D"], roll);

        match.step(3);
        match[0].tapPicture(botButton);
        ASSERT_TRUE(match.stepUntil([&] { return match.audit.entry("p1")["b"] == -1; }));
    }
}

TEST(Absence, AProxyThatMissedTwoSixesLetsTheThirdEndTheTurn) {
    test::Table table(2);
    table[0].attentive = false;
    table.search({0, 1}, 2);
    ASSERT_TRUE(table.awaitStart({0, 1}));
    const auto playSix = [&] {
        table.server.seed(server::Db::Main, "G/" + table.audit.key + "/D",
                          "6~" + std::to_string(table.audit.moveCount()));
        return table.playMoves(1);
    };
    table[1].setMinimised(true);
    table[0].attentive = true;
    ASSERT_TRUE(playSix() && playSix());
    table[0].kill();
    table[1].setMinimised(false);
    ASSERT_TRUE(playSix());
    EXPECT_EQ(table.audit.match()["M"]["m"], "");
    EXPECT_EQ(table.audit.seatToMove(), "p2");
}

TEST(Absence, AWinnerWhoWasAwayAtTheEndIsPaid) {
    Match match(2);
    match[0].setMinimised(true);
    match.leave(1);
    ASSERT_TRUE(match.audit.isOver());
    match.step(5);
    match[0].setMinimised(false);
    ASSERT_TRUE(match.playToEnd({0}));
    EXPECT_EQ(match.audit.placeOf("p1"), 1);
    match.expectSettled(0);
}

TEST(Absence, APersonKilledMidMatchIsPaidOnceWhenItsDeviceReturnsAfterTheEnd) {
    // Killed before its seat has a place, or once it has been placed and paid.
    for (const bool afterItsPlace : {false, true}) {
        SCOPED_TRACE(afterItsPlace ? "killed after its place" : "killed before its place");
        Match match(3);
        int killed = 2;
        const auto seatOf = [&](int who) { return "p" + std::to_string(who + 1); };
        if (afterItsPlace) {
            ASSERT_TRUE(match.stepUntil(
                [&] {
                    for (int who = 0; who < 3; ++who)
                        if (match.audit.placeOf(seatOf(who)) > 0)
                            return (killed = who), true;
                    return false;
                },
                3600));
            ASSERT_FALSE(match.audit.isOver());
            match.step(3);
        }
        const std::string uid = match[killed].uid();
        match[killed].kill();
        std::vector<int> others{0, 1, 2};
        std::erase(others, killed);
        ASSERT_TRUE(match.playToEnd(others));

        const int place = match.audit.placeOf(seatOf(killed));
        const std::int64_t owed = Table::startingCoins - Table::entryFee + Table::prizeOf(place, match.audit);
        EXPECT_GT(owed, Table::startingCoins - Table::entryFee) << "This seed does not pay the seat.";
        const auto wallet = [&] { return match.server.read(server::Db::Main, "S/" + uid)["c"]; };
        // A second return finds nothing more to credit.
        for (int run = 0; run < 2; ++run) {
            match[killed].launch(match.nowMs());
            match.enterMenu({killed});
            EXPECT_TRUE(match.stepUntil([&] { return wallet() == owed; }, 10)) << wire::toJson(wallet());
            match.step(5);
            EXPECT_EQ(wallet(), owed);
            match[killed].kill();
        }
    }
}

TEST(Absence, APrizeIsPaidOnceWhicheverStepOfItsCreditTheDeviceIsKilledAt) {
    enum Moment { BeforeItLeaves, BeforeItsAnswer, AfterItsAnswer };
    for (const Moment moment : {BeforeItLeaves, BeforeItsAnswer, AfterItsAnswer}) {
        SCOPED_TRACE(moment);
        Match match(2);
        test::Device& winner = match[0];
        const std::string uid = winner.uid();
        const auto wallet = [&] { return match.server.read(server::Db::Main, "S/" + uid)["c"].asInt(); };
        const std::int64_t before = wallet();
        constexpr int held = 3'600'000;
        winner.delayMs = held;
        match.leave(1);
        ASSERT_TRUE(match.stepUntil([&] { return match.audit.isOver(); }));
        const std::int64_t owed = before + Table::prizeOf(match.audit.placeOf("p1"), match.audit);
        ASSERT_GT(owed, before);

        // The news of the end comes in, and the prize waits on the held line.
        winner.delayMs = 0;
        match.step();
        winner.delayMs = held;
        ASSERT_TRUE(match.stepUntil([&] { return winner.glance().creditsWaiting == 1; }, 10));
        ASSERT_EQ(wallet(), before);
        if (moment == BeforeItsAnswer) {
            winner.sever();
            // The write that got through is read on the server's socket thread in its own time.
            ASSERT_TRUE(match.stepUntil([&] { return wallet() == owed; }, 10));
        } else if (moment == AfterItsAnswer) {
            winner.delayMs = 0;
            // Killed in the step whose trade brings the answer, before a frame has read it.
            ASSERT_TRUE(match.stepUntil([&] { return wallet() == owed; }, 10));
        }
        winner.kill();

        winner.delayMs = 0;
        winner.launch(match.nowMs());
        match.enterMenu({0});
        EXPECT_TRUE(
            match.stepUntil([&] { return wallet() == owed && winner.glance().creditsWaiting == 0; }, 20))
            << wallet() << " of " << owed;
        match.step(10);
        EXPECT_EQ(wallet(), owed);
        EXPECT_EQ(winner.look()["stats"]["c"], owed);
    }
}

TEST(Absence, WithoutAServerEveryWaitEndsWithAWayHome) {
    Match match(3);
    match[0].setCutOff(true);
    match[0].setMinimised(true);
    match[0].setMinimised(false);
    ASSERT_TRUE(match.stepUntil([&] { return match[0].shows(noAnswer); }, 16));
    match.step(5);
    match.leave(0);
    ASSERT_TRUE(match.stepUntil([&] { return match[0].glance().screen == Glance::Home; }, 17));
    EXPECT_TRUE(match[0].shows(noAnswer));

    // Its leave arrives late. With the next the match ends, and the last device cannot read the result.
    match[0].setCutOff(false);
    match.step(10);
    match.leave(1);
    ASSERT_TRUE(match.stepUntil([&] { return match[2].look()["loader"] == true; }));
    match[2].setCutOff(true);
    ASSERT_TRUE(match.stepUntil([&] { return match[2].shows("HOME"); }, 20));
    EXPECT_TRUE(match[2].shows(noAnswer));
    match[2].setCutOff(false);
    // Those who left win nothing, so the first place takes the whole pot.
    EXPECT_TRUE(match.stepUntil([&] { return match.statsOf(match[2])["c"] == 4000 + 3000; }));
}

TEST(Absence, ALeaveThatIsNotStoredStaysInTheMatchAndOneThatIsRefusedGoesHome) {
    Match match(3);
    {
        const FullDisk disk;
        match.leave(0);
        EXPECT_TRUE(match.stepUntil([&] { return match[0].shows(noAnswer); }, 5));
    }
    EXPECT_EQ(match[0].glance().screen, Glance::Game);
    EXPECT_EQ(match[0].look()["loader"], false);
    EXPECT_EQ(match.audit.entry("p1")["s"], 1);
    match.leave(0);
    ASSERT_TRUE(match.stepUntil([&] { return match[0].glance().screen == Glance::Home; }, 10));
    EXPECT_EQ(match.audit.entry("p1")["s"], 3);

    // The two others leave at once. The first ends the match, and the server refuses the second.
    match[1].pressBack();
    match[2].pressBack();
    match.step();
    match[2].delayMs = 2000;
    match.confirmExit(1);
    match.confirmExit(2);
    match.awaitButton();
    ASSERT_TRUE(match.stepUntil([&] { return match[2].glance().screen == Glance::Home; }, 14));
    EXPECT_TRUE(match.audit.isOver());
    EXPECT_EQ(match.audit.entry("p3")["s"], 1);
    EXPECT_FALSE(match[2].shows(noAnswer));
    match[2].delayMs = 0;
    // Those who left win nothing, so the first place takes the whole pot.
    EXPECT_TRUE(match.stepUntil([&] { return match.statsOf(match[2])["c"] == 4000 + 3000; }));
}

TEST(Absence, AMatchGoesOnAfterTheServerIsKilled) {
    Match match(2, 3);
    for (const int downSeconds : {0, 1, 2, 3, 60}) {
        match.stopServer();
        match.step(downSeconds);
        match.startServer();
        ASSERT_TRUE(match.playMoves(7));
    }
    match.expectCaughtUp(0);
    ASSERT_TRUE(match.playToEnd({0, 1}));
    match.expectSettled(0);
    match.expectSettled(1);
}

} // namespace
