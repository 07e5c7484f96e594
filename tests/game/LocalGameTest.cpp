/*
 * Plays local games through the real screens and checks the rules as a player would meet them.
 * LocalGame adds seat menus, dialogs and the set-up rows to the fixture, whose arrange() places
 * tokens and whose roll() fixes the next face. The usual course is to open the set-up screen,
 * start a game, arrange a position and roll, and then to compare the recorded cells, the drawn
 * tokens, the sounds or the stored statistics.
 */
#include "game/LocalGameFixture.h"
#include "game/setup/RadioViewTab.h"
#include "records/UserStats.h"
#include "screens/HomeScreen.h"
#include "screens/gameover/GameOverScreen.h"
#include "ui/GenericPopUp.h"
#include "ui/Storage.h"

using namespace zimo;
using namespace test;
using testing::Contains;
using testing::ElementsAre;

namespace {

struct LocalGame : LocalGameTest {
    void openSeatMenu(std::string_view key) {
        // A hold of 1.1 seconds opens the menu, while one of 0.9 seconds does not, as a test below
        // shows.
        longPress(centreOf(seat(key)), 1.1);
        step(0.5);
    }

    void answer(std::string_view key) {
        tapText(trUpper(key));
        step(0.4);
    }

    void awaitResult() {
        ASSERT_TRUE(stepUntil([] { return find<GameOverScreen>() != nullptr; }));
    }

    static std::vector<PlayerColor> rowColors() {
        std::vector<PlayerColor> chosen;
        for (RadioViewTab* row : findAll<RadioViewTab>()) {
            EXPECT_EQ(findPictures("token_selector.png", row).size(), 1u);
            chosen.push_back(row->getTokenColor());
        }
        return chosen;
    }

    void chooseColor(int row, PlayerColor color) {
        tap(findPicture(tokenPicture(color), findAll<RadioViewTab>()[row]));
    }

    void retype(int row, std::string_view name) {
        tap(find<EditBox>(findAll<RadioViewTab>()[row]));
        // Backspace deletes to the left, so the cursor has to be at the end first. Fifteen presses
        // clear a name of up to fifteen letters.
        press(EditKey::End);
        for (int letter = 0; letter < 15; ++letter)
            press(EditKey::Backspace);
        type(name);
    }
};

TEST_F(LocalGame, SetUpKeepsTheColoursInOrderOfPlay) {
    openSetUp(LOCAL_MULTIPLAYER_MODE);
    EXPECT_THAT(rowColors(), ElementsAre(GREEN, BLUE));
    // Seats play in the order green, yellow, blue, red. With two players the other row takes the
    // colour two places on, so yellow brings red.
    chooseColor(0, YELLOW);
    EXPECT_THAT(rowColors(), ElementsAre(YELLOW, RED));
    tapPicture("4p.png");
    EXPECT_THAT(rowColors(), ElementsAre(GREEN, YELLOW, BLUE, RED));
    tapPicture("3p.png");
    chooseColor(1, RED);
    EXPECT_THAT(rowColors(), ElementsAre(BLUE, RED, GREEN));

    pressPlay();
    // Each seat owns four ids in a row, so 1, 5 and 9 are the first tokens of the three seats.
    for (const auto& [id, color] : {std::pair{1, BLUE}, {5, RED}, {9, GREEN}})
        EXPECT_EQ(game().getTokenForId(id)->getPlayerColor(), color);
    EXPECT_EQ(seat("p3")->getPlayerColor(), GREEN);
    EXPECT_EQ(drawnCells(game()), startingCells(3));
}

TEST_F(LocalGame, SeatsShowTheirRowsNames) {
    openSetUp(LOCAL_MULTIPLAYER_MODE);
    tapPicture("3p.png");
    retype(0, "Ada");
    // Each Ж takes two bytes and the x takes one, so a cut after an even number of bytes would
    // split a letter. The shortened name has to keep whole letters.
    retype(1, "xЖЖЖЖЖЖЖ");
    retype(2, "");
    pressPlay();
    EXPECT_THAT(shownTexts(), ElementsAre("Ada", "xЖЖЖЖ...", tr("defaultName_P3")));
}

TEST_F(LocalGame, ACaptureSendsOneTokenBackAndRollsAgain) {
    startGame(LOCAL_MULTIPLAYER_MODE, 3);
    // Token 1 lands on 27 + 4 = 31, where tokens 9 and 5 stand. Just token 5 goes back, to cell
    // 81, while token 9 stays and shares the cell.
    arrange({{1, 27}, {2, 5}, {9, 31}, {5, 31}});
    play(4);
    EXPECT_EQ(findPictures("tokenring_anim.png").size(), 2u);
    tap(game().getTokenForId(3));
    EXPECT_EQ(cellOf(1), 27) << "a token without a move takes no tap";

    tap(game().getTokenForId(1));
    EXPECT_EQ(game().getMoves()->getM(), "1,27,31,1,0###5,31,81,0,0");
    awaitPerson();
    EXPECT_EQ(seatToMove(), "p1");
    EXPECT_THAT(effects, Contains("hit.mp3"));
    EXPECT_EQ(drawnCells(game()), recordedCells(game()));
    EXPECT_FLOAT_EQ(game().getTokenForId(1)->getScale(), 2.0f / 3);
    EXPECT_LT(game().getTokenForId(1)->getPosition().x, game().getTokenForId(9)->getPosition().x);
}

TEST_F(LocalGame, TheThirdSixEndsTheTurn) {
    Storage::setTokenCount(1);
    startGame(LOCAL_MULTIPLAYER_MODE, 2);
    EXPECT_EQ(game().getTokenForId(2), nullptr);
    // The first six brings the token out to cell 1, the second takes it to 7, and the third passes
    // the turn without a move.
    for (const char* next : {"p1", "p1", "p2"}) {
        play(6);
        EXPECT_EQ(seatToMove(), next);
    }
    EXPECT_EQ(cellOf(1), 7);
}

TEST_F(LocalGame, ATurnAmongPeopleRunsOutAndOneAgainstTheComputerDoesNot) {
    startGame(LOCAL_MULTIPLAYER_MODE, 2);
    step(14.9);
    EXPECT_EQ(seatToMove(), "p1");
    EXPECT_EQ(std::ranges::count(effects, "last_sec.mp3"), 3);
    step(0.3);
    EXPECT_EQ(seatToMove(), "p2");

    // The choice has fifteen seconds of its own, and a six that is not played earns nothing.
    step(10);
    play(6);
    step(14.8);
    EXPECT_EQ(seatToMove(), "p2");
    step(0.4);
    EXPECT_EQ(seatToMove(), "p1");
    EXPECT_EQ(recordedCells(game()), startingCells(2));
    EXPECT_FALSE(findPicture("tokenring_anim.png"));

    startGame(COMPUTER_MODE, 2);
    step(20);
    openSeatMenu("p2");
    EXPECT_EQ(seatToMove(), "p1");
    EXPECT_FALSE(find<GenericPopUp>());
}

/// The removal is confirmed this many tenths of a second after the first seat has tapped its die: while the
/// die rolls, while the move waits, while it is replayed, and in the next turn.
struct Removal : LocalGame, testing::WithParamInterface<std::tuple<std::string, int>> {};

TEST_P(Removal, NeverPlaysOrSkipsAnotherSeatsTurn) {
    const auto [removed, tenths] = GetParam();
    startGame(LOCAL_MULTIPLAYER_MODE, 4);
    arrange({{1, 2}});
    openSeatMenu(removed);
    seat("p1")->takeRoll(5);
    seat("p1")->startRollingDice();
    step(tenths / 10.0);
    // The button is called directly, as answer() would let another 0.4 seconds pass and blur the
    // moment under test.
    find<GenericPopUp>()->onFirstButtonClicked();
    effects.clear();
    step(4);

    EXPECT_EQ(seat(removed), nullptr);
    EXPECT_EQ(findAll<TokensInfo>().size(), 12u);
    EXPECT_EQ(seatToMove(), removed == "p1" ? "p2" : "p3");
    // The move is recorded between 1.2 and 2 seconds after the tap. If p1 is removed before that,
    // token 1 stays on 2; later, the move to 2 + 5 = 7 stands, as it does at each moment when p2
    // is the one removed.
    EXPECT_EQ(cellOf(1), removed == "p1" && tenths < 18 ? 2 : 7);
    EXPECT_LE(std::ranges::count(effects, "opponent_turn.mp3"), 1);
    EXPECT_EQ(player.nextTap(), centreOf(game().getCurrentPlayer()->getDice()));
}

INSTANTIATE_TEST_SUITE_P(, Removal,
                         testing::Combine(testing::Values("p1", "p2"), testing::Values(4, 12, 20, 30)));

TEST_F(LocalGame, ARemovalThatLeavesOneSeatPlayingEndsTheGame) {
    startGame(LOCAL_MULTIPLAYER_MODE, 3);
    longPress(centreOf(seat("p2")), 0.9);
    step(1);
    EXPECT_FALSE(find<GenericPopUp>());

    // p1 has its tokens in the yard and no move with a 1, so the turn passes to p2, which then
    // needs one step to bring its last token home.
    play(1);
    arrange({{5, 64}, {6, 64}, {7, 64}, {8, 63}});
    play(1);
    EXPECT_TRUE(findPicture("1st.png"));
    openSeatMenu("p3");
    answer("yes");
    awaitResult();
    EXPECT_THAT(shownTexts(), ElementsAre(trUpper("home"), trUpper("defaultName_P2"), tr("defaultName_P1")));
}

TEST_F(LocalGame, EachPlaceHasItsTrophyAndAReplayStartsAfresh) {
    Storage::setTokenCount(1);
    startGame(LOCAL_MULTIPLAYER_MODE, 4);
    // Each token is one step from home, so three rolls of 1 fill the first three places. The last
    // one uses roll(), since play() would wait for a person's next tap in a game that is over.
    arrange({{1, 56}, {5, 63}, {9, 69}});
    play(1);
    play(1);
    roll(1);
    ASSERT_TRUE(stepUntil([] { return findPicture("3rd.png"); }));
    EXPECT_TRUE(findPicture("1st.png") && findPicture("2nd.png"));

    awaitResult();
    find<GameOverScreen>()->onReplayButtonClicked();
    awaitPerson();
    EXPECT_EQ(game().getSeats().size(), 4u);
    EXPECT_EQ(cellOf(1), 77);
}

TEST_F(LocalGame, TheMessageStripComesBackAfterAHide) {
    startGame(COMPUTER_MODE, 2);
    game().showMessageStrip("welcome");
    game().hideMessageStrip();
    EXPECT_FALSE(find<LayerGradient>());
    game().showMessageStrip("connecting");
    EXPECT_TRUE(findText(tr("connecting")));
}

TEST_F(LocalGame, TheExitDialogLeavesOnlyWhenConfirmed) {
    startGame(LOCAL_MULTIPLAYER_MODE, 2);
    openSeatMenu("p2");
    answer("no");
    EXPECT_FALSE(find<GenericPopUp>());
    pressBack();
    step(0.5);
    pressBack();
    step(0.5);
    EXPECT_FALSE(find<GenericPopUp>());

    tapPicture("exit.png");
    step(1);
    answer("yes");
    EXPECT_TRUE(find<HomeScreen>());
}

TEST_F(LocalGame, AWinAgainstTheComputerEndsTheGameAndEarnsExperience) {
    launchOnline();
    // Without this, openSetUp() would launch the game again, offline.
    launched = true;
    ASSERT_TRUE(stepUntil([] { return Storage::getUserStats() != nullptr; }));
    UserStats* stats = Storage::getUserStats();
    stats->setXp(30);
    Storage::setUserStats(stats);

    startGame(COMPUTER_MODE, 4);
    // Token 4 needs exactly 3 to reach cell 57, where the other three are already home.
    arrange({{1, 57}, {2, 57}, {3, 57}, {4, 54}});
    roll(3);
    awaitResult();
    EXPECT_THAT(effects, Contains("game_win.mp3"));
    EXPECT_EQ(Storage::getUserStats()->getXp(), 30 + 6 + 5);
    EXPECT_EQ(Storage::getUserStats()->getL(), 1);
    EXPECT_EQ(Storage::getUserStats()->getCM()->getW(), 1);
    EXPECT_EQ(Storage::getGameState(), 3);
}

TEST_F(LocalGame, OnlyTheUsersOwnCapturesEarnExperience) {
    launchOnline();
    launched = true;
    ASSERT_TRUE(stepUntil([] { return Storage::getUserStats() != nullptr; }));
    const auto xp = [] { return Storage::getUserStats()->getXp(); };
    const auto inYard = [](int id) { return cellOf(id) == game().getTokenForId(id)->getBaseFieldId(); };
    const std::int64_t before = xp();

    // Each capture is the mover's only move: the other tokens wait in the yard for a six.
    startGame(COMPUTER_MODE, 2);
    arrange({{1, 31}, {5, 27}});
    roll(1);
    // The computer rolls by itself, so the 5 is put in once a roll of its own is recorded. It
    // takes token 5 from 27 to 32, where token 1 has just arrived from 31.
    ASSERT_TRUE(stepUntil([] { return seatToMove() == "p2" && !seat("p2")->getRollHistory().empty(); }));
    seat("p2")->takeRoll(5);
    ASSERT_TRUE(stepUntil([&] { return inYard(1); }));
    EXPECT_EQ(xp(), before) << "the computer's capture is not the user's";

    ASSERT_TRUE(stepUntil([] { return seatToMove() == "p1"; }));
    awaitPerson();
    arrange({{1, 28}, {5, 32}});
    roll(4);
    ASSERT_TRUE(stepUntil([&] { return inYard(5); }));
    EXPECT_EQ(xp(), before + 4);
}

TEST_F(LocalGame, TheStrongestComputerPrefersTheTokenThatHasComeFurther) {
    Storage::setGameState(3);
    startGame(COMPUTER_MODE, 2);
    arrange({{5, 28}, {6, 41}});
    // Token 6 comes second in the list of moves but has covered 14 cells, so it must be ranked
    // first.
    game().getTokenForId(6)->setMovedSpaces(14);
    seat("p2")->setCurrentDice(2);
    const auto moves = seat("p2")->getAvailableTokenMove(seat("p2")->getAllCurrentPlayerTokenAt());
    const auto ranked = seat("p2")->sortDestinationsByPriority(seat("p2")->getValidPossibleMove(moves));
    EXPECT_THAT(ranked, ElementsAre(moves[1], moves[0]));

    // Index 0 is the best-ranked move, so any other index counts as a blunder. The choice is
    // random for strengths 1 and 2, which get bounds over 1000 turns, while strength 3 must not
    // blunder at all.
    for (const auto& [strength, fewest, most] : {std::tuple{1, 190, 260}, {2, 85, 140}, {3, 0, 0}}) {
        Storage::setGameState(strength);
        int blunders = 0;
        for (int turn = 0; turn < 1000; ++turn)
            blunders += game().getRandomMoveIndex(4) != 0;
        EXPECT_THAT(blunders, testing::AllOf(testing::Ge(fewest), testing::Le(most))) << strength;
    }
}

TEST_F(LocalGame, AMalformedRecordMovesNothing) {
    startGame(COMPUTER_MODE, 2);
    auto* record = make<Moves>(*game().getMoves());
    record->setC(1);
    // With two seats the ids run from 1 to 8, so 17, 0 and 9 name no token. The entries for token
    // 1 have a cell below zero, a number at the 32-bit limit or too few fields.
    record->setM("17,1,2,1,0###0,1,2,1,0###9,1,2,1,0###1,-5,2,1,0###1,77,2147483647,1,1###1,77");
    record->setF(93);
    // Cut to 32 bits this would be 5, so it has to be judged at its full width.
    record->setG((std::int64_t{1} << 32) + 5);
    game().resetMoves(record);
    step(1);
    EXPECT_EQ(drawnCells(game()), startingCells(2));
}

} // namespace
