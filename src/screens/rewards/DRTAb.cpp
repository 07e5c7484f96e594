/*
 * Draws one tab of the ladder: a plate with the amount on a strip, a pile of coins and a day
 * badge. init() fixes the size, createDRTab() lays everything out from it, and isCurrentDayTab()
 * arms the button that createDRTab() made, so they must run in that order. Until a tab is armed, a
 * tap on it does not reach onClaim.
 */
#include "screens/rewards/DRTAb.h"

#include "screens/rewards/DailyReward.h"
#include "ui/Utility.h"

#include <fmt/core.h>

namespace zimo {
namespace {

constexpr auto plateBackground = "coins_bg.png";
constexpr auto amountStrip = "txt_bg.png";
constexpr auto dayBadge = "day_bg.png";

std::string pileOf(int day) {
    return fmt::format("day{}_coin.png", day);
}

void addCaption(Node* plate, const std::string& text, float size, Vec2 position) {
    addLabel(plate, text, {.size = size, .at = position, .outline = 2, .outlineColor = {0, 0, 0, 170}});
}

} // namespace

void DRTAb::warmUp() {
    for (const char* picture : {plateBackground, amountStrip, dayBadge})
        Texture::warm(picture);
    for (int day = 1; day <= DailyReward::lastDay; ++day)
        Texture::warm(pileOf(day));
}

bool DRTAb::init(Size size) {
    setContentSize(size);
    setAnchorPoint(anchor::topLeft);
    return true;
}

void DRTAb::createDRTab(int coins, int dayOfLadder) {
    amount = coins;
    day = dayOfLadder;
    const Size size = getContentSize();
    // The last day's tab is laid out sideways, with the pile at the left and the amount at the
    // right; the others stack them.
    const bool wide = day == DailyReward::lastDay;
    addNineSlice(this, plateBackground, {.size = size, .at = size.centre()});

    Sprite* strip =
        addSprite(this, amountStrip,
                  wide ? Placement{.at = {size.width - 15, size.height / 2}, .anchor = anchor::right}
                       : Placement{.at = {size.width / 2, 5}, .anchor = anchor::bottom});
    // A wide tab of 400 gets a strip of 200, an ordinary one of 200 gets a strip of 120.
    scaleToWidth(strip, size.width * (wide ? 0.5f : 0.6f));
    addCaption(strip, std::to_string(amount), 30, centreOf(strip));

    Sprite* pile = addSprite(this, pileOf(day),
                             wide ? Placement{.at = {10, size.height / 2}, .anchor = anchor::left}
                                  : Placement{.at = size.centre()});
    scaleToHeight(pile, size.height * (wide ? 0.6f : 0.5f));

    Sprite* badge = addSprite(this, dayBadge, {.at = {size.width / 2, size.height - 10}});
    scaleToWidth(badge, size.width * (wide ? 0.3f : 0.6f));
    addCaption(badge, fmt::format("Day {}", day), 25, at(badge, 0.5f, 0.6f));

    tabButton = addButton(this, {}, {.size = size, .at = size.centre()}, {});
}

// tabButton is null until createDRTab() has run.
void DRTAb::isCurrentDayTab() {
    tabButton->setOnTouchEnded([this] {
        // Read at the tap, so onClaim may also be set after this call.
        if (onClaim)
            onClaim(amount, day);
    });
    Utility::startZoomInZoomOutEmphasisEffect(this, noTag, 0.9f, 0.95f);
}

} // namespace zimo
