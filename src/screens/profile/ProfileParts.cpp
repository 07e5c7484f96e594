/*
 * Builders that keep the well, the save button and the flag lookup alike wherever they are used.
 */
#include "screens/profile/ProfileParts.h"

#include "ui/StringUtil.h"
#include "ui/UserUtility.h"
#include "ui/Utility.h"

namespace zimo {

Node* addWell(Node* panel, const Placement& placement) {
    Node* well = addNineSlice(panel, "txtBG.png", placement);
    well->setOpacity(180);
    return well;
}

CustomButton* addSaveButton(Node* panel, Vec2 position, std::function<void()> onTap) {
    return addButton(panel, "softgreen.png",
                     {.size = {0.37f * winSize().width, 90}, .at = position, .scale = 0.7f},
                     {.text = trUpper("save"), .size = 45, .color = palette::onGreen}, std::move(onTap));
}

// Accepts a code in either case: "fr" is looked up as "FR" and loads "fr.webp". Checking the table
// first avoids asking for a picture of an unknown code.
SpriteFrame findFlag(const std::string& countryCode) {
    if (Utility::getIndexOfElementInVector(UserUtility::getInstance()->getCountryCodes(),
                                           StringUtil::toUpper(countryCode)) < 0)
        return {};
    return loadPicture(StringUtil::toLower(countryCode) + ".webp");
}

} // namespace zimo
