#pragma once

#include "backend/FirebaseCallback.h"
#include "engine/core/CustomEvents.h"
#include "game/rules/Types.h"
#include "ui/CustomLayerColor.h"

#include <utility>
#include <vector>

namespace engine {
class ListView;
class Sprite;
} // namespace engine

namespace zimo {

class CustomButton;

/// The main menu, where every game starts and every way back ends. Its source files are in home/.
class HomeScreen : public CustomLayerColor {
public:
    static Scene* createScene();
    /// Replaces the running scene by a new menu.
    static void open();
    /// Starts decoding the menu's largest pictures, for a screen that leads to it to call while it stands.
    static void warmUp();
    bool init();

    void onEnter() override;
    void onKeyReleased(KeyCode key, Event& event) override;
    void onBackPressed() override;
    void onNetworkStateChanged(bool online) override;

    /// The modes and their pictures, in the stored order.
    static std::vector<std::pair<GameMode, std::string>> getItemImage();

private:
    // What is shown (HomeScreenLayout.cpp).
    void addButtons();
    void addCoinCounter();
    void createListView();
    void addPlayModeButtons();
    void addPlayerButton();
    void addUserInfo();
    void xpLoadingBar(Sprite* barBackground);
    void refreshCoinCounter();
    std::function<void()> tapFor(void (HomeScreen::*handler)());

    // Starting games (HomeScreenGames.cpp).
    void initFirebaseCallback();
    void onItemSelected(int mode);
    void onComputerOptionClicked() { showLocalSetUp(COMPUTER_MODE); }
    void onLocalMultiPlayerOptionClicked() { showLocalSetUp(LOCAL_MULTIPLAYER_MODE); }
    void onMultiPlayerOptionClicked() { onOnlineOptionClicked(false); }
    void onPrivateRoomOptionClicked() { onOnlineOptionClicked(true); }
    void showLocalSetUp(GameMode mode);
    void onOnlineOptionClicked(bool privateRoom);
    void callMultiPlayerMode(bool privateRoom);
    void logInOnUserAction(CallbackSlot* outcome);
    void showPlayerCountSelectorDialog(bool privateRoom);
    void showSelectPlayer(GameMode mode);
    void showMultiPlayerScreen(int playerCount, bool privateRoom, int betRoomId);
    void showJoinRoomScreen(const std::string& roomId);
    void startOnlineGame(GameMode mode, const ValueMap& start);
    void roomIdReceivedFromDynamicLink(const std::string& query);

    // The popups for rewards, settings and the profile (HomeScreenPopUps.cpp).
    void onSettingsButtonClicked();
    void onGiftBoxButtonClicked();
    void onRewardBtnClicked();
    void onSpinButtonClicked();
    void onPlayerImageClicked();
    void chkForDailyReward();
    void chkForSpinWheel();

    Sprite* background = nullptr;
    ListView* modeListView = nullptr;
    float listBaseY = 0;
    CustomButton* playerImageButton = nullptr;
    CustomButton* coinButton = nullptr;

    Subscription coinUpdateListener;
    Subscription roomIdLinkListener;
    CallbackSlot profileCallback;
    CallbackSlot quickMatchSignInCallback;
    CallbackSlot privateRoomSignInCallback;
};

} // namespace zimo
