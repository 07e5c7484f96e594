/*
 * Pins the rules down as tables of input and expected result: the tracks, the dice, when a turn
 * goes on, how a move is rated, how moves are written and read, whose turn is next and how long a
 * level lasts. The rules are called directly, without a running game on screen, and the tests hand
 * no state to one another.
 */
#include "game/GameHandler.h"
#include "game/GameStatics.h"
#include "game/rules/DiceRules.h"
#include "game/rules/MoveRules.h"
#include "game/rules/MoveText.h"
#include "records/P.h"
#include "records/UserStats.h"

#include <gmock/gmock.h>

using namespace zimo;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A track is 51 cells of the shared ring and then 6 of its own home column. Track 1 runs from 14
// to 51, over 58 and from 1 to 12, which is 38 + 1 + 12 = 51 cells, and goes on from 59 to 64. The
// yard is not part of the path.
TEST(Tracks, EachLeadsFromItsYardToItsFinalCellIn57Steps) {
    const int landmarks[4][5] = {
        {78, 1, 51, 52, 57}, {81, 14, 12, 59, 64}, {88, 27, 25, 65, 70}, {90, 40, 38, 71, 76}};
    for (int track = 0; track < 4; ++track) {
        const auto [yard, start, turn, column, last] = landmarks[track];
        const std::vector<int> way = pathBetween(yard, noCell, true, track);
        ASSERT_EQ(way.size(), 57u);
        EXPECT_THAT((std::array{way[0], way[50], way[51], way[56]}), ElementsAre(start, turn, column, last));
        // Cell 58 joins 51 to 1. Track 0 turns off at 51 and so never enters it.
        EXPECT_EQ(std::ranges::count(way, 58), track == 0 ? 0 : 1);

        // A captured token runs the same way back, as far as its start cell.
        const std::vector<int> back = pathBetween(turn, yard, false, track);
        // The way back leaves out the cell it starts from: after way[50] come way[49] down to
        // way[0], 50 cells in all, without the yard.
        EXPECT_EQ(back, std::vector(way.rend() - 50, way.rend()));
        EXPECT_EQ(nextCell(yard, (track + 1) % 4), noCell);
    }
    EXPECT_THAT(pathBetween(0, 5, true, 0), IsEmpty());
    EXPECT_THAT(pathBetween(INT_MAX, 5, true, 0), IsEmpty());
}

TEST(Tracks, TheRingIgnoresTheHomeColumns) {
    for (const auto& [cell, next] :
         {std::pair{12, 13}, {25, 26}, {38, 39}, {51, 58}, {58, 1}, {77, -1}, {85, -1}})
        EXPECT_EQ(nextRingCell(cell), next) << cell;
    for (const auto& [cell, last] :
         {std::pair{1, 58}, {14, 13}, {27, 26}, {58, 51}, {59, 58}, {57, -1}, {92, -1}})
        EXPECT_EQ(previousRingCell(cell), last) << cell;
}

// Each character of faces stands for a band of 100 draws, in order. LocalOne with the kick starter
// has 7 bands: draws 0 to 99 give a 6 and 500 to 699 a 1, so a 1 is twice as likely as another
// face.
TEST(Dice, EveryDrawGivesTheFaceOfItsBand) {
    using enum DiceTable;
    const struct {
        DiceTable table;
        bool kickStarter;
        std::string_view faces;
    } cases[] = {
        {Online, false, "123456"},         {Online, true, "12345666"},          {LocalSix, false, "123456"},
        {LocalSix, true, "1234566"},       {LocalOne, false, "623451"},         {LocalOne, true, "6234511"},
        {LocalOneAndSix, false, "123456"}, {LocalOneAndSix, true, "112346566"},
    };
    for (const auto& [table, kickStarter, faces] : cases) {
        // Fatal, since with a longer range the loop below would read past the end of faces.
        ASSERT_EQ(drawRange(table, kickStarter), 100 * std::ssize(faces)) << faces;
        for (int draw = 0; draw < drawRange(table, kickStarter); ++draw)
            ASSERT_EQ(faceForDraw(table, kickStarter, draw), faces[draw / 100] - '0') << faces << " " << draw;
    }
}

// The first kind of help that is due gives the letter, so the string fixes the bounds: none for 0
// to 2 turns, the kick starter for 3 to 5, a forced roll for 6 and 7, a certain spawn from 8.
TEST(Dice, HelpGrowsWhileASeatIsStuck) {
    std::string help;
    for (int turns = 0; turns < 10; ++turns)
        help += isKickStarterDue({}, true, turns, 5) ? 'k'
                : isSpawnCertain({}, turns)          ? '6'
                : isForcedRollDue({}, turns)         ? 'f'
                                                     : '-';
    EXPECT_EQ(help, "---kkkff66");
    // With the second argument false the turns do not help: 4 of them earned a kick starter above,
    // but not here. A last argument of 4 earns it after none.
    EXPECT_TRUE(isKickStarterDue({}, false, 0, 4));
    EXPECT_FALSE(isKickStarterDue({}, false, 4, 5));
}

// The spawn value earns nothing as the third roll, while a capture still does. Having no move or
// running out of time cancels what a six would earn.
TEST(Dice, ExtraRolls) {
    const struct {
        const char* what;
        DiceRules rules;
        TurnState turn;
        bool again;
    } cases[] = {
        {"a six", {}, {{6}, 1}, true},
        {"a second six", {}, {{6, 6}, 2}, true},
        {"a six as the third roll", {}, {{6, 2, 6}, 3}, false},
        {"a five", {}, {{5}, 1}, false},
        {"a six without a move", {}, {.history = {6}, .rolls = 1, .unmovable = true}, false},
        {"a six after the time is up", {}, {.history = {6}, .rolls = 1, .timedOut = true}, false},
        {"a late capture", {}, {.history = {6, 6, 2}, .rolls = 3, .killed = true}, true},
        {"an arrival", {}, {.history = {2}, .rolls = 1, .reachedHome = true}, true},
        {"a capture that earns nothing", {.rollAgainOnKill = false}, {.history = {2}, .killed = true}, false},
        {"an arrival that earns nothing",
         {.rollAgainOnHome = false},
         {.history = {2}, .reachedHome = true},
         false},
        {"a one as the spawn value", {.spawnValue = 1}, {{1}, 1}, true},
        {"a six when one is the spawn value", {.spawnValue = 1}, {{6}, 1}, false},
        {"a one as the second value", {.secondValueRollsAgain = true}, {{1}, 1}, true},
    };
    for (const auto& [what, rules, turn, again] : cases)
        EXPECT_EQ(earnsAnotherRoll(rules, turn, turn.history.back()), again) << what;

    EXPECT_TRUE(forfeitsMove({}, {6, 6, 6}));
    EXPECT_FALSE(forfeitsMove({}, {2, 6, 6, 6}));
    EXPECT_FALSE(forfeitsMove({.threeSpawnsSkipTurn = false}, {6, 6, 6}));
    EXPECT_TRUE(forfeitsMove({.threeSpawnsSkipTurn = false, .threeSpawnsCut = true}, {6, 6, 6}));
}

// Several rows sit on either side of a bound. An enemy on 14 hunts a token on 20, six cells ahead,
// but one on 13 does not. Across the seam, 50 to 3 is five steps, by way of 51, 58, 1 and 2. After
// a move to 7, an enemy on 2 is a danger and one on 1 is not.
TEST(Moves, Priorities) {
    const struct {
        const char* what;
        TokenState token;
        int face;
        Situation situation;
        int destination;
        Priority priority;
    } cases[] = {
        {"a spawn beside an enemy", {1, 77}, 6, {{1}}, 1, PRIORITY_SPAWN},
        {"no spawn", {1, 77}, 5, {}, noCell, PRIORITY_INVALID},
        {"a capture", {1, 3}, 4, {{7}}, 7, PRIORITY_KILL},
        {"an exact arrival", {1, 53}, 4, {}, 57, PRIORITY_REACH_HOME},
        {"too far", {1, 53}, 5, {}, noCell, PRIORITY_INVALID},
        {"already home", {1, 57}, 1, {}, noCell, PRIORITY_INVALID},
        {"a strong token reaches a star", {1, 20, 0, 16}, 2, {{18}}, 22, PRIORITY_SAFE_STRONG},
        {"a weaker one is hunted", {1, 20, 0, 15}, 2, {{14}}, 22, PRIORITY_ESCAPE},
        {"hunted across the ring's seam", {1, 3}, 2, {{50}}, 5, PRIORITY_ESCAPE},
        {"out of the hunter's reach", {1, 20}, 1, {{13}}, 21, PRIORITY_NORMAL},
        {"a chase", {1, 2}, 2, {{10}}, 4, PRIORITY_CHASE},
        {"a chase from a star", {1, 7}, 2, {{10}}, 9, PRIORITY_CHASE},
        {"no chase of a safe enemy", {1, 2}, 2, {{9}}, 4, PRIORITY_NORMAL},
        {"no capture on a star", {1, 5}, 4, {{9}}, 9, PRIORITY_SAFE},
        {"a capture on an unsafe star", {1, 5}, 4, {{9}, false}, 9, PRIORITY_KILL},
        {"between two enemies", {1, 2}, 4, {{4, 8}}, 6, PRIORITY_CHASE_DANGEROUS},
        {"five ahead of an enemy", {1, 1}, 6, {{2}}, 7, PRIORITY_DANGEROUS},
        {"six ahead of one", {1, 1}, 6, {{1}}, 7, PRIORITY_NORMAL},
        {"past the column before a capture", {1, 50}, 3, {.barredFromHome = true}, 1, PRIORITY_SAFE},
        {"a protected pair", {1, 3}, 4, {.enemyCells = {7, 7}, .pairsAreSafe = true}, 7, PRIORITY_NORMAL},
        {"off the board", {1, 93}, 1, {}, noCell, PRIORITY_INVALID},
        {"no such face", {1, 3}, 7, {}, noCell, PRIORITY_INVALID},
    };
    for (const auto& [what, token, face, situation, destination, priority] : cases) {
        const Candidate move = tacticalCandidate(situation, token, face, face == 6);
        EXPECT_EQ(move.to, destination) << what;
        EXPECT_EQ(move.priority, priority) << what;
        // The plain rating keeps invalid moves and the priorities up to PRIORITY_REACH_HOME, and
        // calls the others normal. The comparison rests on the order in which the priorities are
        // declared.
        const bool onShortScale = priority <= PRIORITY_REACH_HOME || priority == PRIORITY_INVALID;
        EXPECT_EQ(plainCandidate(situation, token, face, face == 6).priority,
                  onShortScale ? priority : PRIORITY_NORMAL)
            << what;
    }
}

TEST(Moves, TextIsWrittenAndReadLeniently) {
    const MoveRecord mover{3, 27, 31, 1, false}, victim{9, 31, 85, 0, false};
    std::string text;
    appendMoveRecord(text, mover);
    appendMoveRecord(text, victim);
    EXPECT_EQ(text, "3,27,31,1,0###9,31,85,0,0");
    EXPECT_THAT(parseMoveText(text), ElementsAre(mover, victim));
    EXPECT_THAT(parseMoveText("-1"), IsEmpty());
    // The first record has fewer than five fields and is dropped. In the second, a letter, a
    // number too large for an int and an empty field each read as 0, and the sixth field is
    // ignored.
    EXPECT_THAT(parseMoveText("1,2,3###x,99999999999,,1,1,7###"), ElementsAre(MoveRecord{0, 0, 0, 1, true}));
}

TEST(Seats, TheNextPlayerSkipsThoseWhoAreOut) {
    const struct {
        MatchType type;
        /// A digit for each seat's status; '-' where it has no entry.
        std::string_view statuses;
        const char* current;
        const char* next;
    } cases[] = {
        {FOUR_PLAYER_MATCH, "1111", "p4", "p1"}, {FOUR_PLAYER_MATCH, "1311", "p1", "p3"},
        {FOUR_PLAYER_MATCH, "1443", "p1", ""},   {THREE_PLAYER_MATCH, "4111", "p3", "p2"},
        {THREE_PLAYER_MATCH, "1-1", "p1", "p3"}, {TWO_PLAYER_MATCH, "1-", "p1", "p2"},
        {TWO_PLAYER_MATCH, "13", "p1", ""},      {FOUR_PLAYER_MATCH, "1111", "x", ""},
    };
    // Status 1 plays on; 3, 4 and a seat without an entry are passed over. The search wraps round:
    // with "4111" it goes from p3 past p1 to p2.
    for (const auto& [type, statuses, current, next] : cases) {
        firebase::VariantMap entries;
        for (std::size_t index = 0; index < statuses.size(); ++index)
            if (statuses[index] != '-')
                entries[seatTable[index].key] = firebase::VariantMap{{"s", statuses[index] - '0'}};
        EXPECT_EQ(GameStatics::getNextPlayer(recordFrom<P>(entries), type, current), next) << statuses;
    }
}

TEST(Experience, LevelsGetLonger) {
    const auto stats = makeOwned<UserStats>();
    for (const auto& [xp, scale] : {std::pair{499, 40}, {500, 80}, {1000, 100}, {4999, 150}, {5000, 200}}) {
        stats->setXp(xp);
        EXPECT_EQ(GameHandler::getInstance()->getXP_scale(stats), scale) << xp;
    }
}

} // namespace
