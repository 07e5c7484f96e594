/*
 * Opens the dialogs that choose, join, share and start an online room, taps their buttons, and
 * checks what they pass to their callbacks or to the host. The fixture launches the online
 * services, sets a known balance and gathers the selector's answers in one list, so a test can
 * compare a whole run of taps at the end. The sharing test does without the fixture, because its
 * first case needs a game that has not been launched.
 */
#include "app/Constants.h"
#include "backend/FireBaseAuth.h"
#include "engine/widgets/EditBox.h"
#include "firebase/App.h"
#include "online/dialogs/ChallangePopUp.h"
#include "online/dialogs/SelectPlayer.h"
#include "online/dialogs/StartChallangePopup.h"
#include "support/GameHarness.h"
#include "ui/Storage.h"
#include "ui/UtilityLayer.h"

#include <gmock/gmock.h>

namespace zimo {
namespace {

using test::find;
using test::findText;
using testing::ElementsAre;
using testing::Pair;

struct OnlineDialogsTest : test::GameTest {
    std::vector<std::pair<int, int>> choices;

    OnlineDialogsTest() {
        launchOnline();
        showScene(make<Scene>());
        auto* stats = make<UserStats>();
        // The tests depend on this balance: for two players it covers room 2, but not the room
        // after it.
        stats->setC(5000);
        Storage::setUserStats(stats);
    }

    void choose(const Node* button) {
        tap(button);
        // Lets the game react to the tap before the next lookup or tap.
        step(0.7);
    }
    void choose(std::string_view picture) { choose(test::findPicture(picture)); }
    void play() { choose(findText("PLAY")); }

    void openSelectPlayer(GameMode mode) {
        // A test may open the selector twice, and the lookups must then find only the newer one.
        scene()->removeAllChildren();
        show(make<SelectPlayer>())->PlayerCountSelectorDialog(mode, [this](int players, int room) {
            choices.emplace_back(players, room);
        });
        step(0.5);
    }
};

TEST_F(OnlineDialogsTest, PlayHandsOverOnlyAnAffordableRoom) {
    openSelectPlayer(MULTIPLAYER_MODE);
    // Room 1 is played first, then room 2. The second increase goes past what the balance covers,
    // so that PLAY shows the message and adds no choice. Picking four players afterwards brings
    // the room back to 1, hence the last pair (4, 1).
    choose("decrease.png");
    play();
    choose("increase.png");
    play();
    choose("increase.png");
    play();
    EXPECT_TRUE(findText("Insufficient coins"));
    choose("4p.png");
    play();
    EXPECT_THAT(choices, ElementsAre(Pair(2, 1), Pair(2, 2), Pair(4, 1)));
}

TEST_F(OnlineDialogsTest, APrivateRoomOpensOnItsLastBetRoomFromAFetchedTable) {
    FireBaseAuth::getInstance()->anonymousSignIn();
    step(0.5);
    Storage::setBetRooms("");
    openSelectPlayer(PRIVATE_ROOM_MODE);
    EXPECT_TRUE(findText("Friends"));
    choose("increase.png");
    play();
    // Neither arrow is touched this time, so room 2 can only be remembered from the first dialog.
    openSelectPlayer(PRIVATE_ROOM_MODE);
    play();
    EXPECT_THAT(choices, ElementsAre(Pair(2, 2), Pair(2, 2)));
}

TEST_F(OnlineDialogsTest, JoinTakesUpToEightDigits) {
    std::vector<std::string> joined;
    auto* dialog = show(make<ChallangePopUp>());
    dialog->showChallangePopUp();
    dialog->onJoinRoom = [&](const std::string& roomId) { joined.push_back(roomId); };

    choose(findText("Join Room"));
    EXPECT_TRUE(findText("Please enter RoomId and Press Join"));
    choose(find<EditBox>());
    // The slash and the x are dropped, which leaves 0123456789, and the cut after eight digits
    // makes 01234567. The id is handed on as text, so its leading zero survives.
    type("01/2x3456789");
    choose(findText("Join Room"));
    EXPECT_THAT(joined, ElementsAre("01234567"));
    // Handing over the id does not close the dialog.
    EXPECT_TRUE(find<ChallangePopUp>());
}

TEST_F(OnlineDialogsTest, TheCreatorSharesTheRoomAndStartsItWhenFull) {
    int starts = 0;
    auto* dialog = show(make<StartChallangePopup>());
    dialog->showStartChallangePopup({{"roomId", "04217"}, {"betRoomId", "2"}});
    dialog->onStartGame = [&] { ++starts; };

    choose("whatsapp.png");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].name, "shareDynamicLinkWithRoomId");
    EXPECT_EQ(
        host.messages[0].parameters,
        Value(ValueMap{{"link",
                        "Hey!! click the link to play with friend--\nzimo://play/?roomId=04217&betRoomId=2\n"
                        "Or Enter RoomId--04217--And press Join Game"},
                       {"shareOn", "shareLinkOnWhatsApp"},
                       {"title", "Zimo Classic"}}));

    // Back must leave this dialog open, since the button is looked up again right after it. Until
    // the room is reported full, a tap on StartGame calls nothing.
    pressBack();
    choose(findText("StartGame"));
    EXPECT_EQ(starts, 0);
    postEvent(events::roomIsFull);
    choose(findText("StartGame"));
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(find<StartChallangePopup>());
}

using SharingTest = test::GameTest;

TEST_F(SharingTest, ALinkThatFailsOrNeverComesEndsWithAMessage) {
    // While the link is awaited a UtilityLayer is up. It must be gone by the time the message
    // shows, whichever way the sharing failed.
    const auto shareEndsWith = [this](const std::string& message, double seconds) {
        StartChallangePopup::shareDynamicLinkWithRoomId({{"roomId", "04217"}});
        EXPECT_TRUE(find<UtilityLayer>());
        EXPECT_TRUE(stepUntil([&] { return findText(message); }, seconds)) << message;
        EXPECT_FALSE(find<UtilityLayer>());
    };
    // Before the launch there is no link service, and after its shutdown it answers nothing.
    shareEndsWith("Sharing Failed..", 1);
    launchOnline();
    showScene(make<Scene>());
    firebase::App::GetInstance()->Shutdown();
    // No reply comes here, so the message has to wait for the time limit, while the case before
    // the launch fails within a second.
    shareEndsWith(tr("no_answer"), 16);
    // Neither failure may pass a share request to the host.
    EXPECT_THAT(host.messages, ElementsAre());
}

} // namespace
} // namespace zimo
