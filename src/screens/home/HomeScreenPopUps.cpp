/*
 * Opens the popups of the home screen, nearly all as its own children. Two can open by themselves
 * after the screen is entered, the daily reward and the wheel, and flags in AppHelper keep each to
 * one automatic showing per run. The rest answer taps and the back key.
 */
#include "screens/HomeScreen.h"

#include "app/AdsHandler.h"
#include "app/AppHelper.h"
#include "backend/Fire_Base.h"
#include "records/SpinInfo.h"
#include "screens/profile/StatsScreen.h"
#include "screens/rewards/DailyReward.h"
#include "screens/rewards/RewardDays.h"
#include "screens/rewards/VideoReward.h"
#include "screens/rewards/WheelOfFortune.h"
#include "screens/settings/Setting.h"
#include "ui/GenericPopUp.h"
#include "ui/Storage.h"

namespace zimo {

void HomeScreen::onEnter() {
    CustomLayerColor::onEnter();
    Fire_Base::getInstance()->setListenertoDynamicLinks();

    // One popup on each entry at most, and the wheel only in a run that has shown the daily reward.
    // It opens in the frame after the menu's first, as the two together would make one long frame.
    director().runInNextFrame(getLifetime(), [this] {
        const AppHelper* app = AppHelper::getInstance();
        // The screen may have been left between the two frames, and a popup must not open on it
        // then.
        if (!isRunning())
            return;
        if (!app->dailyRewardShown)
            chkForDailyReward();
        else if (!app->spinWheelShown)
            chkForSpinWheel();
    });
}

void HomeScreen::chkForDailyReward() {
    const int day = dueRewardDay();
    // Day 0 means that nothing is due. The flag stays unset, so the next entry asks again and the
    // wheel still waits.
    if (day == 0)
        return;
    auto* reward = make<DailyReward>();
    reward->createComponents(day);
    addChild(reward);
    AppHelper::getInstance()->dailyRewardShown = true;
}

void HomeScreen::chkForSpinWheel() {
    if (daysSince(Storage::getSpinInfoData()->getT()) >= 1)
        onSpinButtonClicked();
}

void HomeScreen::onSpinButtonClicked() {
    addChild(make<WheelOfFortune>());
    // Set here and not in chkForSpinWheel, so a wheel opened by a tap also uses up the automatic
    // one.
    AppHelper::getInstance()->spinWheelShown = true;
}

void HomeScreen::onSettingsButtonClicked() {
    addChild(make<Setting>());
}

void HomeScreen::onGiftBoxButtonClicked() {
    addChild(make<GiftBoxReward>());
}

void HomeScreen::onRewardBtnClicked() {
    addChild(make<CoinsReward>());
}

void HomeScreen::onPlayerImageClicked() {
    auto* card = addChild(make<StatsScreen>());
    // The card hands this slot on to the editor, which may report after the card has gone.
    card->setProfileSavedCallback(&profileCallback);
    card->showStats(Storage::getUserStats(), Storage::getUser(), StatsScreen::ownCard);
}

void HomeScreen::onKeyReleased(KeyCode key, Event& event) {
    event.stopPropagation();
    if (key == KeyCode::Back)
        onBackPressed();
}

void HomeScreen::onBackPressed() {
    AdsHandler::showInterstial();
    auto* exitPopUp = getParent()->addChild(make<GenericPopUp>());
    exitPopUp->showGenericPopUp(tr("exit"), tr("game_exit"), trUpper("yes"), trUpper("no"));
    exitPopUp->onFirstButtonClicked = [] { director().end(); };
    exitPopUp->onSecondButtonClicked = [exitPopUp] { exitPopUp->destroyInstance(); };
}

} // namespace zimo
