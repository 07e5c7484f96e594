/*
 * Wraps one button that reports the tile's own tag, and keeps the picture's name so that
 * changeStatus can tell the online modes apart.
 */
#include "screens/home/ListViewTab.h"

#include "ui/CommonGameUtils.h"
#include "ui/Makers.h"
#include "ui/Utility.h"

namespace zimo {

void ListViewTab::loadButton(std::string pictureName) {
    picture = std::move(pictureName);
    button = addButton(this, {}, {.at = centreOf(this)}, {.size = 35, .at = {0.5f, 0.13f}}, {});
}

void ListViewTab::setActionOnButton(std::function<void(int)> action) {
    // The tag is read at the tap, so it may be set later, but loadButton must have run, as button
    // is null before it.
    button->setOnTouchEnded([this, action = std::move(action)] { action(getTag()); });
}

void ListViewTab::changeStatus() {
    if (picture == "friends.png" || picture == "multiplayer.png")
        setEnabled(Utility::getIsInternetConnectionOn() && CommonGameUtils::isMultiPlayerModeActive());
}

void ListViewTab::setEnabled(bool value) {
    if (value && button)
        Utility::setSpriteOriginalColor(button);
}

} // namespace zimo
