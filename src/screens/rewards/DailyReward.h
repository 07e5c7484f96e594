#pragma once

#include "app/Constants.h"
#include "screens/rewards/RewardClaim.h"
#include "ui/FramedPopUp.h"

#include <array>

namespace zimo {

/// The seven-day ladder of coins. A tap on the offered day claims its amount, and a rewarded video that
/// ends while the popup is open claims twice that.
class DailyReward : public FramedPopUp {
public:
    static constexpr int nodeTag = 17;
    static constexpr std::array coinsOfDays{200, 500, 1000, 1500, 2000, 2500, 3000};
    static constexpr int lastDay = coinsOfDays.size();

    /// Starts decoding the popup's pictures, for the menu that opens it to call before it enters.
    static void warmUp();
    bool init();
    /// Builds the popup with this day, 1 to 7, on offer.
    void createComponents(int day);

    void onBackPressed() override;
    /// A touch outside the panel must not throw the day's reward away.
    void onTouchEnded(const Touch&) override {}
    void onExit() override;

private:
    void initFirebaseCallBack();
    void initRewardVideoCallBack();
    void addTabs();
    void addDoubleItButton();
    void onClaimClickedCallBack(int amount, int day);

    RewardClaim claim{*this, events::dailyReward};
    int offeredDay = 1;
};

} // namespace zimo
