/*
 * Draws the parts of the result screen: the banner with its star, and one panel for each place.
 * `addPanel` takes its pictures and colours from a style chosen by place and number of players, so
 * the count must be set before. Positions are mostly fractions of the visible area or of the
 * panel, which keeps the layout in proportion on different screens. `warmUp` asks for the pictures
 * of a local result ahead of time.
 */
#include "screens/gameover/GameOverScreen.h"

#include "records/P.h"
#include "ui/CommonGameUtils.h"
#include "ui/CustomImageDownloader.h"
#include "ui/Makers.h"
#include "ui/StringUtil.h"

#include <cstdlib>

namespace zimo {

namespace {

constexpr auto loserStamp = "loser_stamp.png";
constexpr float textHeight = 30;
constexpr float secondsPerStarTurn = 20;

struct PanelStyle {
    const char* panel;
    const char* badge;
    Color outline;
    /// Null for the last place, which gets a stamp and no coins.
    const char* coinPlate;
    Color coinColor = colors::white;
    float avatarHeight = 0.55f;
};

constexpr Color blueCoins{0x62, 0xc4, 0xff};

constexpr PanelStyle firstPlaceStyle{
    "1st_panel.png", "1st_winner.png", {0x89, 0x58, 0x1f}, "winner_coins.png"};
constexpr PanelStyle secondOfThreeStyle{
    "2nd_panel.png", "2nd_winner.png", {0x32, 0x3e, 0x99}, "2nd_coins.png", blueCoins};
constexpr PanelStyle secondOfFourStyle{"2nd_panel.png", "2nd_winner.png", {0x32, 0x3e, 0x99},
                                       "2nd_coins.png", colors::white,    0.5f};
constexpr PanelStyle thirdOfFourStyle{"other_panels.png", "3rd_win.png", colors::black, "winner_coins.png"};
constexpr PanelStyle lastPlaceStyle{"other_panels.png", "loser_icon.png", colors::black, nullptr};

const PanelStyle& styleOf(int place, int playerCount) {
    if (place == 1)
        return firstPlaceStyle;
    // The last place is tested before the second, so in a game of two the second panel gets the
    // last-place style. What remains is second of three or four and third of four.
    if (place == playerCount)
        return lastPlaceStyle;
    if (place == 2)
        return playerCount == 3 ? secondOfThreeStyle : secondOfFourStyle;
    return thirdOfFourStyle;
}

Sprite* addAcross(Node* parent, std::string_view file, float shareOfWidth) {
    Sprite* sprite = addSprite(parent, file);
    scaleToWidth(sprite, shareOfWidth * visibleRect().size.width);
    return sprite;
}

std::string coinText(const std::string& coins) {
    return coins.empty() ? ""
                         : CommonGameUtils::getCoinCountText(std::strtoll(coins.c_str(), nullptr, 10), 1000);
}

/// The amount starts at the middle of the plate, right of the coin that the plate shows.
void addCoinPlate(Node* panel, std::string_view file, const std::string& text, Color color) {
    Sprite* plate = addSprite(
        panel, file, {.at = at(panel, 1, 0.5f) - Vec2{10, 0}, .anchor = anchor::right, .scale = 0.7f});
    addLabel(plate, text,
             {.color = color,
              .at = centreOf(plate),
              .anchor = anchor::left,
              .box = {0.25f * panel->getContentSize().width, textHeight},
              .align = HAlign::Left});
}

} // namespace

void GameOverScreen::warmUp(bool userWon) {
    for (const char* picture : {shade, star, userWon ? winnerBanner : loserBanner, loserStamp})
        Texture::warm(picture);
    // A local result has no coins to show.
    for (const PanelStyle* style :
         {&firstPlaceStyle, &secondOfThreeStyle, &thirdOfFourStyle, &lastPlaceStyle}) {
        // Second of four needs no entry of its own, since its panel and badge files are those of
        // second of three.
        Texture::warm(style->panel);
        Texture::warm(style->badge);
    }
}

void GameOverScreen::addBanner() {
    const Vec2 top = visibleRect().at(0.5f, 1);
    // The star goes in first, so the banner lies over it, and both positions are measured by the
    // star's size.
    Sprite* turning = addAcross(this, star, 0.85f);
    turning->setPosition(top - at(turning, 0, 0.37f));
    addAcross(this, isUserWinner ? winnerBanner : loserBanner, 0.99f)
        ->setPosition(top - at(turning, 0, 0.4f));
    // Only a win makes the star turn, at 360 / 20 = 18 degrees a second.
    if (isUserWinner)
        turning->runAction(
            act::sequence({act::delay(0.05f), act::forever(act::rotateBy(secondsPerStarTurn, 360))}));
}

void GameOverScreen::addPanel(int place, const RankingEntry& entry) {
    const bool isFirst = place == 1;
    const PanelStyle& style = styleOf(place, playerCount);
    const Size size = visibleRect().size.scaled(0.88f, 0.11f);
    // Each panel is 0.11 of the visible height and the step is 1.1 panels, or 0.121. The fourth
    // has its centre at 0.65 - 0.363 = 0.287 and its lower edge at 0.232, just above the home
    // button, whose top is at 0.23.
    const Vec2 centre = visibleRect().at(0.5f, 0.65f) - size.at(0, 1.1f * (place - 1));
    Node* panel = addNineSlice(this, style.panel, {.size = size, .at = centre, .z = 1});

    addSprite(panel, style.badge, {.at = {12, size.height / 2}, .anchor = anchor::left, .scale = 0.9f});
    const float diameter = 0.75f * size.height;
    Node* avatar = CustomImageDownloader::createAvatar(entry.avatar);
    zimo::place(
        panel, avatar,
        {.at = size.at(0.22f, style.avatarHeight), .scale = diameter / avatar->getContentSize().height});

    const Vec2 nameStart{avatar->getPosition().x + diameter + 20, size.height / 2};
    addLabel(panel, isFirst ? StringUtil::toUpper(entry.name) : entry.name,
             {.at = nameStart,
              .anchor = anchor::left,
              .outline = 3,
              .outlineColor = style.outline,
              .box = {0.25f * size.width, textHeight},
              .align = HAlign::Left});

    const bool left = hasLeft(matchSeats, entry.playerId);
    const std::string prize = left ? tr("left") : coinText(entry.coin);
    // The last place gets the stamp. The first has its plate in every online result, even with no
    // amount, and never in a local one. A place between them needs a text, which is a prize or the
    // note that the player left.
    if (!style.coinPlate)
        addSprite(panel, loserStamp,
                  {.at = size.at(1, 0.45f) - Vec2{10, 0}, .anchor = anchor::right, .scale = 0.6f});
    else if (isFirst ? isMultiplayerResult : !prize.empty())
        addCoinPlate(panel, style.coinPlate, prize, style.coinColor);
    // In a game of two the second place has the stamp and no plate to carry the note, so the note
    // goes one text height below the name.
    if (left && !isFirst && playerCount == 2)
        addLabel(panel, tr("left_new"),
                 {.size = 20,
                  .at = nameStart - Vec2{0, textHeight},
                  .anchor = anchor::left,
                  .outline = 2,
                  .maxWidth = 0.3f * size.width});
}

} // namespace zimo
