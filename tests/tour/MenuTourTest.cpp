/*
 * Walks through the screens around a game: the first arrival, the rewards and the wheel, the
 * profile, play without a server, and dialogs that have to be shown by hand. The tests press
 * buttons as a player would and go back between sights, so that each dialog is pictured alone.
 * Toasts are waited out where they would run into a later step.
 */
#include "engine/widgets/EditBox.h"
#include "firebase/App.h"
#include "game/scene/GameScreen.h"
#include "online/PrizeBanner.h"
#include "records/Winners.h"
#include "screens/gameover/GameExitScreen.h"
#include "screens/gameover/GameOverScreen.h"
#include "screens/profile/facebookLoginPopup.h"
#include "screens/rewards/DRTAb.h"
#include "support/TapPlayer.h"
#include "tour/Tour.h"
#include "ui/CustomImageDownloader.h"

namespace test {
namespace {

using namespace zimo;

TEST_F(Tour, Arrival) {
    launchOnline();
    see("splash");
    awaitText(trUpper("logInAasGuest"));
    see("splash-login");
    chooseKey("logInAasGuest");
    see("reward-daily");
    choose(findAll<DRTAb>().front());
    see("toast-coins");
    awaitCalm();
    see("menu");

    choosePicture("setting.png");
    see("settings");
    choosePicture("toggleon.png");
    chooseText("Rate");
    see("settings-toast");
    back();
    awaitCalm();

    // Hands a link to the app while it runs. The game answers with a popup and does not join the
    // room by itself, so closing the popup leaves the player at the menu.
    firebase::App::GetInstance()->OpenLink("zimo://play/?roomId=482913&betRoomId=1");
    step(1);
    see("menu-invitation");
    choose(findByTag(FramedPopUp::closeButtonTag));
    back();
    step(1);
    see("menu-exit");
}

TEST_F(Tour, Rewards) {
    arriveAtBareMenu();
    choosePicture("gift1.png");
    see("reward-gift");
    back();
    choosePicture("add_bg.png");
    see("reward-video");
    back();

    choosePicture("wheel_base_menu.png");
    see("wheel");
    for (int spin = 1; spin <= 5; ++spin) {
        chooseText(" Free Spin");
        step(4);
        // The two sights need opposite moments, so they come from different spins: the first is
        // pictured while its toast is up, the second once the toasts have gone.
        if (spin == 1)
            see("wheel-toast");
        awaitCalm();
        if (spin == 2)
            see("wheel-prize");
    }
    see("wheel-used-up");
}

TEST_F(Tour, Profile) {
    arriveAtBareMenu();
    // Seeded before the card is opened, so that the card has figures to show.
    server().seed(server::Db::Main, "S/" + FireBaseAuth::getInstance()->getCurrentUserId() + "/M",
                  wire::Value::Map{{"p", 42}, {"w", 27}, {"s", 2}, {"bs", 6}});
    choose(find<CustomImageDownloader>());
    see("profile-card");
    chooseKey("edit_title");
    see("profile-editor");
    // The card and the editor both have a button with this title: the first choice opened the
    // editor, this one opens the avatars.
    chooseKey("edit_title");
    see("profile-avatars");
    back();
    choosePicture("dropdown_button.png");
    see("profile-countries");
    back();

    choose(find<EditBox>());
    // Backspace deletes what stands before the cursor, so the cursor must be at the end for the
    // loop to empty the box.
    press(EditKey::End);
    while (!find<EditBox>()->getText().empty())
        press(EditKey::Backspace);
    chooseKey("save");
    see("profile-no-name");
}

TEST_F(Tour, WithoutTheServer) {
    arriveAtBareMenu();
    choosePicture("multiplayer.png");
    // The server goes away only once the multiplayer screen is open. At the end the same button is
    // chosen with the server already gone, which gives a different sight.
    setOutage(true);
    chooseKey("play");
    see("loader");
    awaitText(tr("serachTimeOut"));
    step(1);
    see("search-failed");
    chooseKey("ok");
    back();
    awaitCalm();
    choosePicture("multiplayer.png");
    see("menu-offline");
}

/// These exist, but no button leads to them.
TEST_F(Tour, UnlinkedDialogs) {
    const auto visit = [this](const std::string& name) {
        step(1);
        see("unlinked-" + name);
        back();
    };
    arriveAtBareMenu();
    show(make<facebookLoginPopup>());
    visit("login");
    show(make<GameExitScreen>());
    visit("exit");

    choosePicture("local.png");
    chooseKey("play");
    runningGame()->WelcomePopup();
    visit("welcome");
    runningGame()->showNetworkDialog();
    visit("network");
    Winners winners;
    winners.mapToData({{"c1", 2000}, {"c2", 1200}, {"c3", 800}});
    show(make<PrizeTable>(winners, 4));
    visit("prizes");

    // The last two dialogs are opened by methods of GameOverScreen, so its scene must be up before
    // find can return it.
    showScene(GameOverScreen::scene());
    find<GameOverScreen>()->showTutorialVideoDialog();
    visit("tutorial");
    find<GameOverScreen>()->showFacebookDialog();
    visit("community");
}

} // namespace
} // namespace test
