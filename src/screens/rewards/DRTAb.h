#pragma once

#include "app/EngineNames.h"
#include "engine/widgets/Layout.h"

namespace zimo {

class CustomButton;

/// One day of the daily reward's ladder, anchored at its top left corner.
class DRTAb : public Layout {
public:
    static DRTAb* create(Size size) { return make<DRTAb>(size); }
    /// Starts decoding the pictures of every day's tab.
    static void warmUp();
    bool init(Size size);

    void createDRTab(int coins, int dayOfLadder);
    /// Makes it the day on offer: it pulses, and a tap claims it.
    void isCurrentDayTab();

    CustomButton* getButtonSp() const { return buttonSp; }
    void setButtonSp(CustomButton* button) { buttonSp = button; }

    std::function<void(int amount, int day)> onClaim;

private:
    int day = -1;
    int amount = 0;
    CustomButton* tabButton = nullptr;
    CustomButton* buttonSp = nullptr;
};

} // namespace zimo
