/*
 * Builds the home menu and keeps its changing parts current. `init` creates the parts in a fixed
 * order, since later ones use the background, the list position and the coin button made by
 * earlier ones, and only then subscribes to events whose handlers touch them. The player panel and
 * the coin counter are refilled from `Storage` at each refresh, so those handlers need no data of
 * their own. Buttons act through `tapFor`, which drops taps while another layer covers the menu.
 * The names of loaded pictures are kept for `warmUp`, which can decode them before the next menu
 * opens.
 */
#include "screens/HomeScreen.h"

#include "app/AppHelper.h"
#include "app/Constants.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/widgets/ListView.h"
#include "game/GameHandler.h"
#include "online/MatchBook.h"
#include "online/SeatHandBack.h"
#include "records/User.h"
#include "records/UserStats.h"
#include "screens/home/ListViewTab.h"
#include "screens/rewards/DailyReward.h"
#include "screens/rewards/WheelOfFortune.h"
#include "ui/CustomImageDownloader.h"
#include "ui/Makers.h"
#include "ui/SoundHandler.h"
#include "ui/Storage.h"
#include "ui/StringUtil.h"

#include <algorithm>

namespace zimo {
namespace {

constexpr int sideButtonTag = 19;
constexpr int plusButtonTag = 23;
constexpr Size playerPictureSize{120, 120};
constexpr int shortCoinsFrom = 10'000;
constexpr auto spriteSheet = "zimo.plist";
constexpr auto logo = "Zimo_logo.png";

/// What the last menu showed; empty before the first.
std::vector<std::string>& picturesOfTheLastMenu() {
    // The vector is allocated once and never deleted, so no destructor runs for it at program
    // exit.
    static auto& names = *new std::vector<std::string>();
    return names;
}

/// Points at a distance from one side of the visible area, and at a fraction of its height.
Vec2 fromLeft(float distance, float up) {
    return visibleRect().at(0, up) + Vec2{distance, 0};
}

Vec2 fromRight(float distance, float up) {
    return visibleRect().at(1, up) - Vec2{distance, 0};
}

void addFlipBook(Node* parent, const Placement& placement, std::initializer_list<const char*> frameNames,
                 float secondsPerFrame) {
    // Frames are looked up by name, so the sprite sheet must be loaded before. The list must not
    // be empty, since its first name is also the sprite's own picture. A repeated name holds
    // longer: "gift1", "gift2", "gift1" at 1.4 seconds shows the first for 2.8 seconds of each
    // 4.2.
    std::vector<SpriteFrame> frames;
    for (const char* name : frameNames)
        frames.push_back(findSpriteFrame(name));
    auto* sprite = addSprite(parent, *frameNames.begin(), placement);
    sprite->runAction(act::forever(act::animate(std::move(frames), secondsPerFrame)));
}

} // namespace

Scene* HomeScreen::createScene() {
    return sceneWith(make<HomeScreen>());
}

void HomeScreen::open() {
    // The new menu exists and listens for coin updates before the leftovers are settled.
    director().replaceScene(createScene());
    MatchBook::getInstance()->settleLeftOvers();
    SeatHandBack::getInstance()->handBackLeftOvers();
}

void HomeScreen::warmUp() {
    warmSpriteSheet(spriteSheet);
    Texture::warm(logo);
    for (const auto& [mode, picture] : getItemImage())
        Texture::warm(picture);
    for (const std::string& picture : picturesOfTheLastMenu())
        Texture::warm(picture);
    // Whether the popup of `onEnter` is due is known only then; a picture decoded for nothing waits.
    const AppHelper* app = AppHelper::getInstance();
    // At most one popup is prepared: the daily reward goes first, and the wheel is considered only
    // once the reward has been shown.
    if (!app->dailyRewardShown)
        DailyReward::warmUp();
    else if (!app->spinWheelShown)
        WheelOfFortune::warmUp();
}

bool HomeScreen::init() {
    picturesOfTheLastMenu() = Texture::namesLoadedBy([this] {
        loadSpriteSheet(spriteSheet);
        background = addSprite(this, "home_bg.jpg", {.at = centreOf(this)});
        scaleToWidth(addSprite(background, logo, {.at = at(background, 0.5f, 0.7f)}),
                     0.8f * visibleRect().size.width);
        // `addButtons` sets `listBaseY`, which `createListView` reads, and `addCoinCounter` must
        // come before `addPlayerButton`, whose `addUserInfo` writes to the coin button.
        addButtons();
        addCoinCounter();
        createListView();
        addPlayModeButtons();
        addPlayerButton();
    });

    coinUpdateListener = listenForEvent(events::coinUpdate, [this](const Value&) { refreshCoinCounter(); });
    roomIdLinkListener = listenForEvent(events::receivedRoomIdFromLink, [this](const Value& query) {
        roomIdReceivedFromDynamicLink(query.asString());
    });
    initFirebaseCallback();
    SoundHandler::playSound(menuMusic);
    return true;
}

/// A tap takes effect when its button has sprung back. By then an earlier tap or the back key may have
/// opened a popup on the menu, or a loader or the exit dialog on the scene.
std::function<void()> HomeScreen::tapFor(void (HomeScreen::*handler)()) {
    return [this, handler] {
        // The menu is itself among its parent's children; without the first test it could count as
        // its own cover.
        const auto covers = [this](Node* node) {
            return node != this && dynamic_cast<CustomLayerColor*>(node);
        };
        if (getParent() && std::ranges::none_of(getChildren(), covers) &&
            std::ranges::none_of(getParent()->getChildren(), covers))
            (this->*handler)();
    };
}

void HomeScreen::addButtons() {
    addButton(background, "setting.png", {.at = fromLeft(20, 0.77f), .scale = 0.75f, .tag = sideButtonTag},
              tapFor(&HomeScreen::onSettingsButtonClicked));

    const Vec2 giftAt = fromLeft(20, 0.68f);
    addButton(background, "gift1.png", {.at = giftAt, .tag = sideButtonTag},
              tapFor(&HomeScreen::onGiftBoxButtonClicked));
    addFlipBook(background, {.at = giftAt, .z = 1}, {"gift1.png", "gift2.png", "gift1.png"}, 1.4f);

    const Vec2 wheelAt = fromRight(68, 0.54f);
    addButton(this, "wheel_base_menu.png", {.at = wheelAt, .tag = sideButtonTag},
              tapFor(&HomeScreen::onSpinButtonClicked));
    // The button itself stands still; the same picture lies over it and makes one turn a second,
    // with the pointer on top.
    addSprite(this, "wheel_base_menu.png", {.at = wheelAt})->runAction(act::forever(act::rotateBy(1, 360)));
    addSprite(this, "pointer.png", {.at = wheelAt + Vec2{0, 10}, .scale = 1.8f});

    const Vec2 videoAt = fromRight(70, 0.75f);
    addButton(background, "coin1.png", {.at = videoAt, .scale = 0.8f, .tag = sideButtonTag},
              tapFor(&HomeScreen::onRewardBtnClicked));
    addFlipBook(background, {.at = fromRight(70, 0.77f), .scale = 0.8f, .z = 1},
                {"coin1.png", "coin2.png", "coin2.png"}, 1);
    addSprite(background, "circle_ad.png",
              {.at = fromRight(60, 0.83f), .anchor = anchor::topLeft, .scale = 0.6f});
    listBaseY = videoAt.y - 0.05f * background->getContentSize().height;
}

void HomeScreen::addCoinCounter() {
    coinButton = addButton(this, "coin_bg.png", {.anchor = anchor::topRight, .scale = 0.8f},
                           {.text = "0", .at = anchor::centre}, {});
    coinButton->setPosition(visibleRect().at(1, 1) - Vec2{0.1f * coinButton->getContentSize().width, 55});
    // Centred, 0.52 of the width reaches from 0.24 to 0.76, which keeps the text between the coin
    // at 0.1 and the plus button at 0.85.
    coinButton->getTitleLabel()->setDimensions(coinButton->getContentSize().scaled(0.52f, 0.75f));
    addSprite(coinButton, "coin.png", {.at = at(coinButton, 0.1f, 0.5f)});
    addButton(coinButton, "add_bg.png", {.at = at(coinButton, 0.85f, 0.5f), .tag = plusButtonTag},
              tapFor(&HomeScreen::onRewardBtnClicked));
}

void HomeScreen::refreshCoinCounter() {
    // Without stats the last text stays, which at first is the "0" of the title.
    if (const UserStats* stats = Storage::getUserStats())
        coinButton->setTitleString(CommonGameUtils::getCoinCountText(stats->getC(), shortCoinsFrom));
}

std::vector<std::pair<GameMode, std::string>> HomeScreen::getItemImage() {
    const std::vector<std::pair<GameMode, std::string>> byCode{{MULTIPLAYER_MODE, "multiplayer.png"},
                                                               {COMPUTER_MODE, "computer.png"},
                                                               {LOCAL_MULTIPLAYER_MODE, "local.png"},
                                                               {PRIVATE_ROOM_MODE, "friends.png"}};
    // A stored code is a position in `byCode`, not a `GameMode`: "1,0,3,2" gives computer,
    // multiplayer, friends, local. Fewer than four fields mean the default order.
    const std::vector<std::string> order = StringUtil::splitString(Storage::getGameModeOrder(), ",");
    if (order.size() < byCode.size())
        return byCode;

    std::vector<std::pair<GameMode, std::string>> items;
    // Codes outside 0 to 3 are left out, so the result may be shorter than four.
    for (const std::string& text : order)
        if (const int code = StringUtil::toInt(text); code >= 0 && code < std::ssize(byCode))
            items.push_back(byCode[code]);
    return items;
}

/// The list is too small to be seen: the player chooses with the four mode buttons.
void HomeScreen::createListView() {
    const Size size = visibleRect().size * 0.001f;
    modeListView = make<ListView>(size, ScrollView::Direction::Horizontal);
    modeListView->setBounceEnabled(true);
    modeListView->setClippingEnabled(false);
    modeListView->setScrollBar({.enabled = false});
    modeListView->setItemsMargin(40);
    // With a visible area and a background both 1000 high, `listBaseY` is 750 - 50 = 700 and the
    // list sits at 50 + 245 = 295.
    place(
        this, modeListView,
        {.at = {visibleRect().centre().x, 0.05f * background->getContentSize().height + 0.35f * listBaseY}});

    const Size picture = loadPicture("computer.png").getSize();
    for (const auto& [mode, file] : getItemImage()) {
        // The tile takes the list's height and keeps the picture's proportions: at a list height
        // of 1.28, a picture of 300 by 200 gives 1.92 by 1.28. `std::max` prevents a division by
        // zero if the picture has no height.
        auto* tile = ListViewTab::create(picture * (size.height / std::max(picture.height, 1.0f)));
        // The mode travels as the tile's tag and comes back as the argument of `onItemSelected`.
        tile->setTag(mode);
        tile->loadButton(file);
        tile->setActionOnButton([this](int tag) { onItemSelected(tag); });
        modeListView->pushBackItem(tile);
    }
}

void HomeScreen::onNetworkStateChanged(bool) {
    // The tiles are told only that something changed, not the new state. The cast holds because
    // `createListView` puts nothing but `ListViewTab` items into the list.
    for (Widget* tile : modeListView->getItems())
        static_cast<ListViewTab*>(tile)->changeStatus();
}

void HomeScreen::addPlayModeButtons() {
    // The places of these buttons are fixed; the stored order arranges only the list.
    const auto addMode = [this](const char* file, Vec2 point, void (HomeScreen::*handler)()) {
        addButton(background, file, {.at = point, .scale = 0.65f, .pressFactor = 0.96f}, tapFor(handler));
    };
    addMode("multiplayer.png", fromLeft(90, 0.52f), &HomeScreen::onMultiPlayerOptionClicked);
    addMode("computer.png", fromRight(140, 0.52f), &HomeScreen::onComputerOptionClicked);
    addMode("local.png", fromLeft(90, 0.32f), &HomeScreen::onLocalMultiPlayerOptionClicked);
    addMode("friends.png", fromRight(140, 0.32f), &HomeScreen::onPrivateRoomOptionClicked);
}

/// The button is made once, so that a rebuilt panel stays under the popups that are open.
void HomeScreen::addPlayerButton() {
    const Size size = playerPictureSize;
    // The button has no picture of its own, so its size is given; what is seen are the children
    // from `addUserInfo`. It is placed 65 from the left edge and 72 below the top.
    playerImageButton =
        addButton(this, {},
                  {.size = size,
                   .at = visibleRect().at(0, 1) + Vec2{size.width / 2 + 5, -0.6f * size.height},
                   .scale = 0.7f},
                  tapFor(&HomeScreen::onPlayerImageClicked));
    addUserInfo();
}

void HomeScreen::addUserInfo() {
    // This runs again after a sign-in, so the old picture, name and badge must go first or they
    // would pile up.
    playerImageButton->removeAllChildren();
    const User* stored = Storage::getUser();
    // Without a stored user a blank one supplies the name and picture; missing stats show level 0.
    const User* user = stored ? stored : make<User>();
    const UserStats* stats = Storage::getUserStats();

    const Size size = playerPictureSize;
    if (auto* picture = CustomImageDownloader::createAvatar(user->getA())) {
        place(playerImageButton, picture, {.at = size.centre()});
        scaleToWidth(picture, size.width);
    }
    addLabel(playerImageButton, StringUtil::firstName(user->getN()),
             {.size = 25,
              .at = size.centre() + Vec2{size.width, 20},
              .anchor = anchor::bottomLeft,
              .bold = true,
              .box = {200, 55},
              .align = HAlign::Left,
              .verticalAlign = VAlign::Bottom});

    auto* badge = addSprite(playerImageButton, "level_star.png",
                            {.at = size.at(1, 0.45f), .anchor = anchor::left, .z = 1});
    addLabel(badge, std::to_string(stats ? stats->getL() : 0),
             {.size = 20, .color = colors::black, .at = centreOf(badge), .maxWidth = 30});
    xpLoadingBar(addSprite(badge, "progressbar_bg.png",
                           {.at = centreOf(badge), .anchor = anchor::left, .scale = 1.25f, .z = -1}));
    refreshCoinCounter();
}

void HomeScreen::xpLoadingBar(Sprite* barBackground) {
    auto* bar = make<ProgressTimer>("progressbar.png", ProgressTimer::Type::Bar);
    if (!bar)
        return;
    place(barBackground, bar, {.at = {-2, centreOf(barBackground).y}, .anchor = anchor::left});
    const UserStats* stats = Storage::getUserStats();
    // Points within the level become whole percent, rounded down: 2350 points at 1000 per level
    // leave 350, which is 35 percent. Even 999 gives 99, so the bar never looks full. A step below
    // 2 leaves the bar unset, which also rules out a division by zero.
    if (const int perLevel = GameHandler::getInstance()->getXP_scale(stats); perLevel >= 2) {
        const auto wholePercent = stats->getXp() % perLevel * 100 / perLevel;
        bar->setPercentage(static_cast<float>(wholePercent));
    }
}

} // namespace zimo
