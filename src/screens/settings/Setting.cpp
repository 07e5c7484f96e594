/*
 * Lays out a popup with two switch rows above three link buttons, placed by offsets from the
 * panel's top edge. The rows load and apply their own state, so nothing is collected when the
 * popup closes. A link button runs a member function that fetches its address at the time of the
 * tap and passes it to openLink.
 */
#include "screens/settings/Setting.h"

#include "screens/settings/Links.h"
#include "screens/settings/SettingListTab.h"

namespace zimo {

bool Setting::init() {
    setTag(nodeTag);
    createComponents();
    return true;
}

void Setting::createComponents() {
    openPanel({.size = winSize().scaled(0.7f, 0.4f), .dropsIn = true});
    addTitle(tr("settings"), {.size = 40});
    addButtons();
    addCloseButton();
}

void Setting::addButtons() {
    constexpr float gap = 10;
    const Size row{0.7f * panel->getContentSize().width, 0.07f * winSize().height};
    const Vec2 top = at(panel, 0.5f, 1) - Vec2{0, 20};
    // The property doubles as the row's index: sound, 0, starts 10 below the top line, and music,
    // 1, one row height and another 10 further down.
    for (const int property : {SettingListTab::soundRow, SettingListTab::musicRow}) {
        SettingListTab* tab = SettingListTab::create(row);
        const float drop = gap + static_cast<float>(property) * (row.height + gap);
        place(panel, tab, {.at = top - Vec2{0, drop}, .anchor = anchor::top, .tag = property});
        tab->setSettingRef(this);
        // The property must be set before the switch is added, as addControlSwitch picks the
        // stored state by it.
        tab->setPropertyOfTab(property);
        tab->addControlSwitch();
    }

    const Vec2 upper = top - Vec2{0, 3 * row.height + gap};
    // The last two buttons end 10 to either side of the centre line, which leaves 20 between them.
    const Vec2 lower = upper - Vec2{0, 0.08f * winSize().height + gap};
    addLinkButton("More\nGames", 25, upper, anchor::centre, &Setting::onMoreGamesclicked);
    addLinkButton("Rate", 40, lower - Vec2{gap, 0}, anchor::right, &Setting::onRateclicked);
    addLinkButton("Policy", 40, lower + Vec2{gap, 0}, anchor::left, &Setting::onPrivacyclicked);
}

void Setting::addLinkButton(const char* title, float titleSize, Vec2 position, Vec2 anchorPoint,
                            void (Setting::*open)()) {
    const Size size{0.35f * panel->getContentSize().width, 0.08f * winSize().height};
    addButton(panel, {}, {.size = size, .at = position, .anchor = anchorPoint},
              {.text = title, .size = titleSize, .at = {0.5f, 0.6f}, .outline = 2},
              [this, open] { (this->*open)(); })
        ->loadTexture("blue_btn.png", "fb_invite.png", {});
}

void Setting::onMoreGamesclicked() {
    openLink(links::moreGames());
}

void Setting::onRateclicked() {
    openLink(links::rate());
}

void Setting::onPrivacyclicked() {
    openLink(links::policy());
}

void Setting::openLink(const std::string& address) {
    if (links::open(address))
        close();
}

} // namespace zimo
