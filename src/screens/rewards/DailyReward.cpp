/*
 * Shows the ladder of daily coins and turns a tap or a finished video into a claim. init() only
 * hooks up the backend's answer and the video callback; createComponents() must follow to build
 * the panel for the day on offer. Both ways of claiming meet in onClaimClickedCallBack(), which
 * sends through the claim member, and a paid answer destroys the popup.
 */
#include "screens/rewards/DailyReward.h"

#include "app/AdsHandler.h"
#include "app/AppHelper.h"
#include "backend/FireBaseDB.h"
#include "screens/rewards/DRTAb.h"

#include <algorithm>

namespace zimo {

void DailyReward::warmUp() {
    FramedPopUp::warmUp();
    DRTAb::warmUp();
}

bool DailyReward::init() {
    setTag(nodeTag);
    initFirebaseCallBack();
    initRewardVideoCallBack();
    return true;
}

void DailyReward::initFirebaseCallBack() {
    claim.listen([this] { destroyInstance(); });
}

void DailyReward::initRewardVideoCallBack() {
    // The video's own argument is ignored: the amount comes from the offered day, so day 3 claims
    // 2 * 1000 = 2000 coins.
    AppHelper::getInstance()->dailyRewardVideoCallback = whileAlive(
        getLifetime(), [this](int) { onClaimClickedCallBack(2 * coinsOfDays[offeredDay - 1], offeredDay); });
}

void DailyReward::onExit() {
    FramedPopUp::onExit();
    // The callback sits in a singleton that outlives this popup, so it is taken back on leaving.
    AppHelper::getInstance()->dailyRewardVideoCallback = nullptr;
}

void DailyReward::onBackPressed() {
    // Back does nothing while the loader waits for an answer.
    if (!claim.isWaiting())
        destroyInstance();
}

void DailyReward::onClaimClickedCallBack(int amount, int day) {
    claim.send([=] { FireBaseDB::getInstance()->claimDailyReward(amount, day); });
}

void DailyReward::createComponents(int day) {
    // Keeps coinsOfDays[offeredDay - 1] in range: 0 becomes 1 and 9 becomes 7.
    offeredDay = std::clamp(day, 1, lastDay);
    openPanel({.size = winSize().scaled(0.7f, 0.75f),
               .maxWidth = visibleRect().size.width - 50,
               .frameScale = {1.04f, 1.13f}});
    addTitle("Daily Bonus", {.size = 35, .outline = 0, .y = 0.95f});
    addCloseButton({.file = "dialogclose.png", .scale = 0.9f, .offset = {-10, -8}, .pressFactor = 1.2f});
    addTabs();
    addDoubleItButton();
}

void DailyReward::addTabs() {
    constexpr int columns = 3, rows = 3;
    constexpr float gap = 15;
    const Size area = panel->getContentSize().scaled(0.98f, 0.8f);
    const Vec2 topLeft = at(panel, 0.01f, 1) - Vec2{0, 35};
    // Three columns have four gaps, counting both edges: an area 660 wide gives cells of (660 -
    // 60) / 3 = 200.
    const Size cell{(area.width - (columns + 1) * gap) / columns, (area.height - (rows + 1) * gap) / rows};

    for (int day = 1; day <= lastDay; ++day) {
        // The last day has the bottom row to itself, and is twice as wide.
        const bool last = day == lastDay;
        // Day 5 gives row 4 / 3 = 1 and column 4 % 3 = 1, the middle of the second row.
        const int fullRows = (day - 1) / columns;
        const auto column = static_cast<float>((day - 1) % columns), row = static_cast<float>(fullRows);
        // With an area of 660 and cells of 200, the last tab starts at 330 - 200 = 130 and ends at
        // 530, which centres it.
        const float x = last ? area.width / 2 - cell.width : gap + column * (cell.width + gap);
        DRTAb* tab = panel->addChild(DRTAb::create(last ? cell.scaled(2, 1) : cell));
        tab->setPosition(topLeft + Vec2{x, -row * (cell.height + gap)});
        tab->createDRTab(coinsOfDays[day - 1], day);
        tab->onClaim = [this](int amount, int claimedDay) { onClaimClickedCallBack(amount, claimedDay); };
        if (day == offeredDay)
            tab->isCurrentDayTab();
    }
}

void DailyReward::addDoubleItButton() {
    // The button only starts the video; the doubled claim is sent by dailyRewardVideoCallback.
    CustomButton* button =
        addButton(panel, "double_it.png",
                  {.size = {350, 120}, .at = at(panel, 0.5f, 0) + Vec2{0, 20}, .anchor = anchor::bottom},
                  {.text = "Double It", .at = {0.6f, 0.5f}, .outline = 1.5f}, AdsHandler::showRewardVideo);
    scaleToWidth(
        addSprite(button, "video_ad.png", {.at = at(button, 0, 0.5f) + Vec2{22, 15}, .anchor = anchor::left}),
        90);
    addSprite(button, "circle_ad.png",
              {.at = at(button, 1, 0.5f) + Vec2{0, 50}, .anchor = anchor::right, .scale = 0.8f});
}

} // namespace zimo
