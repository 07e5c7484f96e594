#pragma once

#include "ui/FramedPopUp.h"

namespace zimo {

/// The sound and music switches, which act at once, and the links to the store and to the maker.
class Setting : public FramedPopUp {
public:
    static constexpr int nodeTag = 6;

    bool init();

    /// Each opens its address and closes the popup, or says in a toast that there is none.
    void onMoreGamesclicked();
    void onRateclicked();
    void onPrivacyclicked();

private:
    void createComponents();
    void addButtons();
    void addLinkButton(const char* title, float titleSize, Vec2 position, Vec2 anchorPoint,
                       void (Setting::*open)());
    void openLink(const std::string& address);
};

} // namespace zimo
