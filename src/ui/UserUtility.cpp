/*
 * Makes up player names, looks up countries and turns avatar values into picture names or
 * addresses. The constructor fills two lists from the country file, and getCountryName finds a row
 * in one and reads the same row of the other. The remaining methods use no members. Avatar values
 * run through getAvtar, which sends built-in, robot and empty ones to getAvtarResource, builds an
 * address for Facebook ones and passes the rest through.
 */
#include "ui/UserUtility.h"

#include "app/Constants.h"
#include "app/FacebookHandler.h"
#include "app/NativeUtility.h"
#include "engine/system/Host.h"
#include "ui/Random.h"
#include "ui/StringUtil.h"
#include "ui/Utility.h"

#include <array>

#include <fmt/core.h>

namespace zimo {
namespace {

constexpr std::array nameStarts{"Bn",    "Ur",    "Wn",  "Eg",  "Nu",   "Mm",  "Mon0", "Dimo", "Heart",
                                "Wonky", "Virpp", "Bud", "Boy", "Be",   "Bos", "Puk",  "Mt",   "Fel",
                                "High",  "Wae",   "Lam", "Wie", "Loe",  "Pia", "Waon", "Gos",  "Hon",
                                "Shae",  "Jel",   "Je",  "Mag", "Dev",  "Roy", "Pie",  "Wig",  "Pom",
                                "Gir",   "Ber",   "Dol", "Bd",  "Hok",  "Win", "Bon",  "Chp",  "Mid",
                                "Tai",   "Fiz",   "Kit", "Ato", "Mode", "Sun", "Wom",  "Don",  "Leg"};
constexpr std::array nameEnds{"Yellow", "Ic",  "Ep",   "Fai",  "Ros",  "Gra",  "Coz",  "Pik",  "Chic",
                              "Sot",    "Cut", "Pun",  "Red",  "Old",  "Facy", "Gran", "Zety", "Blue",
                              "Min",    "Ras", "Shin", "Vit",  "Tan",  "Joll", "Nov",  "Wit",  "Din",
                              "Fun",    "Pou", "Say",  "Show", "Sift", "Wozy", "Yum",  "Alie", "Czy",
                              "Ele",    "Jzy", "Lky",  "Mus",  "Tey"};

// Comparing with the number written back accepts just the plain spelling. toInt would read 1 from
// "01", " 1" and "1x" too, but none of these equals "1".
bool isBuiltInAvatar(std::string_view id) {
    const int number = StringUtil::toInt(id);
    return number >= 1 && number <= builtInAvatarCount && id == std::to_string(number);
}

bool isRobotAvatar(std::string_view id) {
    return id == "robo_avtar1" || id == "robo_avtar2" || id == "robo_avtar3";
}

} // namespace

UserUtility::UserUtility() {
    for (const std::string& line : Utility::fileReader("countryName.txt")) {
        const std::vector<std::string> pieces = StringUtil::splitString(line, "#");
        // Each line is a name, "#" and a code. Lines with fewer pieces, such as blank ones or
        // "Name#", are skipped whole, which keeps both lists the same length. Further pieces are
        // ignored.
        if (pieces.size() < 2)
            continue;
        countryNames.push_back(pieces[0]);
        countryCodes.push_back(pieces[1]);
    }
}

std::string UserUtility::getRandomName() {
    // Both parts are drawn independently, so "Bn" and "Yellow" make "BnYellow", and the same name
    // can come up twice.
    const std::string start = nameStarts[Random::nextInt(nameStarts.size())];
    return start + nameEnds[Random::nextInt(nameEnds.size())];
}

std::string UserUtility::getRandomAvtar() {
    // Shifts the random index, which starts at 0, to the range from 1 to builtInAvatarCount that
    // isBuiltInAvatar accepts.
    return std::to_string(1 + Random::nextInt(builtInAvatarCount));
}

std::string UserUtility::getUserCountry() {
    return NativeUtility::getUserCountryName();
}

std::string UserUtility::getCountryName(const std::string& code) const {
    // The search is exact and the stored codes are upper case, so "de" has to become "DE" first.
    // An unknown code is returned in the caller's own spelling.
    const int row = Utility::getIndexOfElementInVector(countryCodes, StringUtil::toUpper(code));
    return row < 0 ? code : countryNames[row];
}

std::string UserUtility::getAvtar(const std::string& value) {
    // An empty value is no resource id, but getAvtarResource gives it the default picture,
    // avatar_9.png.
    if (value.empty() || isAvtarResource(value))
        return getAvtarResource(value);
    if (!isFbImage(value))
        return value;
    // Removes the first occurrence of the prefix wherever it stands, matching isFbImage, which
    // also looks for it anywhere in the value.
    const std::string id = StringUtil::replaceFirst(value, socialAvatarPrefix, "");
    // The logged-in player's own picture comes from FacebookHandler instead of being addressed by
    // id.
    if (id == FacebookHandler::getInstance()->getFbID())
        return FacebookHandler::getProfileUri();
    return getHost().getSettings().pictureServiceUrl + id + "/picture?width=145&height=145";
}

std::string UserUtility::getAvtarResource(std::string_view id) {
    // The id enters the file name only after the built-in check: "1" gives avatar_1.png, each of
    // the three robot ids gives avatar_robot.png, and any other text gives avatar_9.png.
    return fmt::format("avatar_{}.png", isBuiltInAvatar(id) ? id : isRobotAvatar(id) ? "robot" : "9");
}

bool UserUtility::isAvtarResource(std::string_view id) {
    return isBuiltInAvatar(id) || isRobotAvatar(id);
}

bool UserUtility::isFbImage(std::string_view value) {
    return value.find(socialAvatarPrefix) != std::string_view::npos;
}

} // namespace zimo
