#pragma once

#include "ui/FramedPopUp.h"

namespace zimo {

/// An invitation to watch a rewarded video. It grants nothing itself: `AppHelper::awardCoinsToUser` pays
/// when the host reports the video, whether or not the popup is still there.
class VideoReward : public FramedPopUp {
public:
    static constexpr int nodeTag = 6;

    void onAdsclicked();

protected:
    struct Look {
        /// A fraction of the window's height.
        float panelHeight;
        Size headerSize;
        float headerScale;
        const char* title;
        Color titleColor;
        const char* message;
        /// Its position is measured from (half the frame's width - 10, the panel's height).
        LabelOptions messageStyle;
        Size buttonSize;
        const char* buttonText;
        float buttonTextSize;
        Vec2 buttonTextAt;
        Vec2 closeOffset;
    };

    void createComponents(const Look& look);

    Label* message = nullptr;
    CustomButton* actionButton = nullptr;
};

/// Behind the menu's coin button and the plus of its coin counter.
class CoinsReward : public VideoReward {
public:
    bool init();
};

/// Behind the menu's gift box.
class GiftBoxReward : public VideoReward {
public:
    bool init();
};

} // namespace zimo
