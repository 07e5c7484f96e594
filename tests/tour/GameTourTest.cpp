/*
 * Tours whole games and takes a sight at each notable screen. The local games are tapped through
 * to their end with the server cut off. The online ones start through the menus against rivals
 * played by the test, and most then have the match on the server rewritten so that the result
 * comes at once. For those, awaitBoard must run before arrange, because it sets the path of the
 * match that arrange rewrites.
 */
#include "engine/widgets/EditBox.h"
#include "game/board/TokensInfo.h"
#include "game/scene/GameScreen.h"
#include "game/seat/PlayerInfo.h"
#include "online/RealTimeMultiplayer.h"
#include "online/chat/ChatMessage.h"
#include "records/Moves.h"
#include "screens/gameover/GameOverScreen.h"
#include "support/TapPlayer.h"
#include "tour/Tour.h"
#include "ui/FramedPopUp.h"

#include <algorithm>
#include <deque>

namespace test {
namespace {

using namespace zimo;
using Json = wire::Value;

/// Whether a seat may choose between several tokens.
bool offersChoice() {
    // One movable token leaves nothing to choose, so a count of 1 gives false and 2 gives true.
    return std::ranges::count_if(findAll<TokensInfo>(), &TokensInfo::getCanMove) > 1;
}

struct LocalTour : Tour {
    /// Plays in long frames, until the condition holds or the game has ended.
    void playUntil(const std::function<bool()>& condition) {
        // Bounds the loop, so that a game that never ends cannot hang the test. Reaching the bound
        // reports nothing here; the caller's next awaited text does.
        constexpr int mostTaps = 50'000;
        // Ten times the tour's usual 0.05 seconds, so the same stretch of play takes a tenth of
        // the frames.
        const double usualFrame = std::exchange(frameSeconds, 0.5);
        // The game is checked before the condition, so a condition may dereference runningGame()
        // without a check of its own.
        for (int taps = 0; taps < mostTaps && runningGame() && !condition(); ++taps)
            player.play(*this);
        frameSeconds = usualFrame;
        step(0.5);
    }

    void start(std::string_view modePicture, std::string_view seatsPicture, const std::string& sight) {
        arriveAtBareMenu();
        setOutage(true); // A frame is much quicker without the server.
        choosePicture(modePicture);
        choosePicture(seatsPicture);
        see(sight);
        chooseKey("play");
    }

    TapPlayer player;
};

TEST_F(LocalTour, AgainstTheComputer) {
    start("computer.png", "4p.png", "setup-computer");
    // Waits for a picture well into the game: at most 6 tokens still in a yard, and a seat with
    // more than one token to move.
    playUntil([] {
        const Cells cells = recordedCells(*runningGame());
        return std::ranges::count_if(cells, isYardCell) <= 6 && offersChoice();
    });
    see("game-computer");
    back();
    step(0.5);
    see("game-exit");
    chooseKey("no");
    // A condition that never holds plays the game to its end.
    playUntil([] { return false; });
    awaitText(trUpper("home"));
    see("result-computer");
}

TEST_F(LocalTour, RoundOneDevice) {
    start("local.png", "3p.png", "setup-local");
    see("game-local-start");
    longPress(centreOf(find<PlayerInfo>()), 1.2);
    step(1);
    see("game-remove-player");
    back();
    // Stops as soon as the picture shows, while the game still runs; the next call plays on from
    // there.
    playUntil([] { return findPicture("1st.png"); });
    see("game-local-trophy");
    playUntil([] { return false; });
    awaitText(trUpper("home"));
    see("result-local");
}

struct OnlineTour : Tour {
    OnlineTour() {
        arriveAtBareMenu();
        // All three rivals are made for each test, but only those that search or enter a room take
        // part. The loop copies each profile, since the elements of an initializer list are const
        // and could not be moved from.
        for (Rival::Profile profile :
             {Rival::Profile{"Maya", "4", "BR"}, {"Kenji", "11", "JP"}, {"Amara", "17", "NG"}})
            rivals.emplace_back(server(), std::move(profile));
    }

    void awaitBoard() {
        // A running game is not enough: OwnRoom already has one while its room is still waiting.
        // The moves tell that the match itself is there.
        ASSERT_TRUE(stepUntil([] { return runningGame() && runningGame()->getMoves(); }));
        matchPath = "G/" + runningGame()->getMatchClient()->getMatchKey();
        step(1);
    }

    /// Changes the match behind the rules' back, to spare the tour an hour of play.
    void arrange(server::Db db, const Json::Map& changes) {
        // The changes are made on a copy of the whole match and written back in one go, so the
        // game gets them together and not one by one.
        Json match = server().read(db, matchPath);
        for (const auto& [path, value] : changes)
            match = match.with(wire::parsePath(path).value(), value);
        server().seed(db, matchPath, match);
        step(1);
    }

    void arrangeMidGame() {
        constexpr Cells cells{5, 22, 54, 80, 17, 35, 83, 84, 30, 9, 70, 88, 44, 48, 2, 92};
        Json::Map changes{{"M/c", 80}, {"M/t", wire::serverTimestamp()}};
        // Token ids count from 1 and the array from 0, so token 1 stands on cell 5 and token 2 on
        // cell 22.
        for (int id = 1; id <= maxTokenId; ++id)
            changes.emplace("M/" + std::string(tokenKey(id)), cells[id - 1]);
        arrange(server::Db::Main, changes);
    }

    // A deque never moves its elements when it grows at the end, so each rival keeps its address.
    std::deque<Rival> rivals;
    std::string matchPath;
};

TEST_F(OnlineTour, QuickMatch) {
    choosePicture("multiplayer.png");
    choosePicture("increase.png");
    choosePicture("increase.png");
    chooseKey("play");
    see("search-too-dear");
    // Without this wait the toast could still be in the next picture.
    awaitCalm();
    choosePicture("4p.png");
    see("search-setup");
    chooseKey("play");
    step(1.03);
    see("search");
    // The rivals search only after the picture of the open search. Three of them and the player
    // fill the four seats.
    for (Rival& rival : rivals)
        rival.search(4);
    awaitBoard();
    arrangeMidGame();

    const std::array chatValues{cannedChatValue(3), emojiChatValue(2),
                                typedChatValue("That was my best token!")};
    // Rival and message share the index, so there must be a message for each rival. Index 0 gives
    // match-bubble-2, as number 1 is kept for the player's own message.
    for (std::size_t index = 0; index < rivals.size(); ++index) {
        rivals[index].chat(chatValues[index]);
        step(0.5);
        see("match-bubble-" + std::to_string(index + 2));
    }
    choosePicture("emojis.png");
    step(2);
    see("match-emoji-picker");
    chooseText(tr("messages_4"));
    see("match-bubble-1");
    choosePicture("chat.png");
    choose(find<EditBox>());
    type("One more six, please");
    step(1);
    see("match-text-picker");
    chooseKey("send");

    // Nobody plays meanwhile: the text has to appear by itself within awaitText's default limit of
    // 30 seconds.
    awaitText(tr("botenabled"));
    rivals[1].leave();
    arrange(server::Db::Main, {{"O/W/w1", "p2"}, {"O/P/p2/s", SEAT_FINISHED}});
    see("match-absences");
    // Completes the order begun above, where w1 went to p2. With w2 the player, p1, comes second.
    arrange(server::Db::Main, {{"O/W/w2", "p1"}, {"O/W/w3", "p4"}, {"O/W/w4", "p3"}, {"s", 4}});
    awaitCalm();
    see("result-online-second");
}

TEST_F(OnlineTour, ThreeSeats) {
    choosePicture("multiplayer.png");
    choosePicture("3p.png");
    chooseKey("play");
    for (std::size_t index = 0; index < 2; ++index)
        rivals[index].search(3);
    awaitBoard();
    see("match-three");
    // The value of s is 4 with three seats too, so it does not follow the number of seats.
    arrange(server::Db::Main, {{"O/W/w1", "p2"}, {"O/W/w2", "p1"}, {"O/W/w3", "p3"}, {"s", 4}});
    awaitCalm();
    see("result-online-three");
}

TEST_F(OnlineTour, OwnRoom) {
    choosePicture("friends.png");
    see("room-choice");
    chooseText("Create Room");
    choosePicture("4p.png");
    see("room-setup");
    chooseKey("play");
    see("room-waiting");
    choose(findByTag(FramedPopUp::closeButtonTag));
    see("room-exit");
    chooseKey("no");
    // Answering no has kept the room, so its id can still be read from the running game and handed
    // to the rivals.
    const std::string roomId = runningGame()->getMatchClient()->getRoomId();
    for (Rival& rival : rivals)
        rival.joinRoom(roomId);
    choosePicture("generic.png");
    see("room-full");
    chooseText("StartGame");
    awaitBoard();
    see("match-room");
    // A match from a room lies in the Lobby database, while the quick matches above are arranged
    // in Main.
    arrange(server::Db::Lobby,
            {{"O/W/w1", "p1"}, {"O/W/w2", "p3"}, {"O/W/w3", "p2"}, {"O/W/w4", "p4"}, {"s", 4}});
    awaitCalm();
    see("result-online-won");
}

TEST_F(OnlineTour, FriendsRoom) {
    const std::string roomId = "482913";
    choosePicture("friends.png");
    choose(find<EditBox>());
    type(roomId);
    chooseText("Join Room");
    see("room-not-found");
    awaitCalm();
    // The first try failed because nobody had opened this room. The id is still in the edit box,
    // so the second try needs no typing.
    rivals[0].openRoom(roomId, 2);
    chooseText("Join Room");
    see("room-joined");
    rivals[0].startRoom(roomId);
    awaitBoard();
    see("match-two");
    // With two seats, the rival's leaving is enough to end the match, so nothing is arranged here.
    rivals[0].leave();
    awaitText(tr("left_new"));
    awaitCalm();
    see("result-online-left");
}

} // namespace
} // namespace test
