#pragma once

#include "app/Constants.h"
#include "screens/rewards/RewardClaim.h"
#include "ui/CustomLayerColor.h"
#include "ui/Makers.h"

#include <array>
#include <span>

namespace zimo {

/// The prize wheel: five spins a day, of which the last three each cost a rewarded video. The prize is
/// drawn first, and the wheel then turns to it. Closing the popup ends a spin without a prize.
class WheelOfFortune : public CustomLayerColor {
public:
    /// Starts decoding the wheel's picture, for the menu that opens it to call before it enters.
    static void warmUp();
    /// In wheel order. A segment's chance is its weight's share of all weights.
    static constexpr std::array segmentCoins{50000, 25000, 22500, 20000, 15000, 12500, 10000, 7500, 5000,
                                             3000,  2500,  2000,  1500,  1000,  500,   300,   200,  100};
    static constexpr std::array segmentWeights{5,   10,  10,  10,  50,  40,  30,  20,  90,
                                               200, 160, 400, 350, 300, 280, 170, 150, 100};

    bool init();

    /// The segment of the last spin; -1 before the first.
    int getSelectedIndexNumber() const { return selectedIndexNumber; }
    void setSelectedIndexNumber(int index) { selectedIndexNumber = index; }
    int getTotalBonusCoins() const { return totalBonusCoins; }
    void setTotalBonusCoins(int coins) { totalBonusCoins = coins; }
    int getDailyFreeCoins() const { return dailyFreeCoins; }
    void setDailyFreeCoins(int coins) { dailyFreeCoins = coins; }

    static int sumOfProbabilities(std::span<const int> weights);
    /// The first index at which the running sum exceeds `value`.
    static int fallingIndexOfNumber(std::span<const int> weights, int value);

    void callBackButton();
    void onKeyReleased(KeyCode key, Event& event) override;
    void onExit() override;

private:
    static constexpr auto wheelPicture = "wheel_base.png";

    void createComponents();
    void initFirebaseCallback();
    void initRewardVideoCallBack();
    void chkAndEnableSpin();
    void showVideoPrice(int spinsLeft);
    void onSpinButtonClicked();
    void wheelInitAnimation();
    void setDailyBonusResult();
    void claimCoins();
    void displayResult();

    RewardClaim claim{*this, events::spinReward};
    int selectedIndexNumber = -1;
    int totalBonusCoins = 0;
    int dailyFreeCoins = 0;
    Sprite* wheel = nullptr;
    /// Hidden whenever no spin may start.
    CustomButton* spinButton = nullptr;
};

} // namespace zimo
