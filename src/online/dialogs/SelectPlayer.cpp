/*
 * Offers a player count and a page of entry fees, and lights the play button only when the coins
 * cover the fee shown. init builds the frame and reads the wallet; PlayerCountSelectorDialog then
 * adds the count buttons and the pager. From there a change of count picks the kind of room,
 * reloads the fee pages and returns to the room used last, while the arrows only turn the page.
 * Both paths end in changeButtonState. The page index ties it together: `rooms` and the pager's
 * pages have to keep the same order.
 */
#include "online/dialogs/SelectPlayer.h"

#include "app/Constants.h"
#include "backend/FireBaseDB.h"
#include "ui/Storage.h"
#include "ui/Toast.h"
#include "ui/Utility.h"

#include <algorithm>

#include <fmt/core.h>

namespace zimo {
namespace {

constexpr int fewestPlayers = 2, mostPlayers = 4;
constexpr int playButtonTag = 27;
constexpr float playButtonScale = 0.7f;
constexpr int pulseTag = 1;
constexpr auto selectorName = "selector";

Layout* makeFeePage(Size size, std::int64_t fee) {
    auto* page = make<Layout>(size);
    page->setBackgroundColor({50, 63, 175});
    auto* label = addLabel(page, CommonGameUtils::getCoinCountText(fee, 10'000),
                           {.size = 24, .color = {255, 218, 45}, .at = size.at(0.4f, 0.5f)});
    // The coin hangs from the label's right edge, so the label has to be placed before it.
    addSprite(page, "coin.png",
              {.at = {label->getBoundingBox().right() + 8, size.centre().y},
               .anchor = anchor::left,
               .scale = 0.7f});
    return page;
}

} // namespace

bool SelectPlayer::init() {
    initWithColor({24, 34, 45, 250});
    createComponent();

    userStats = Storage::getUserStats();
    // Right after a sign-in the wallet is still on its way.
    if (!userStats)
        firstCoinsListener = listenForEvent(events::coinUpdate, [this](const Value&) {
            // Until this arrives userStats is null, which hasSufficientCoins takes as too few
            // coins. The event may come before the pager exists; setAdapter sets the button later
            // in that case.
            userStats = Storage::getUserStats();
            if (pager)
                changeButtonState(pager->getCurrentPageIndex());
            // One update is enough: the dialog goes on with the wallet read here.
            firstCoinsListener.reset();
        });
    return true;
}

void SelectPlayer::createComponent() {
    const Size size = winSize().scaled(0.65f, 0.5f);
    openPanel({.size = size, .maxWidth = visibleRect().size.width - 50});
    addCloseButton();

    content = make<Layout>(size.scaled(0.85f, 0.5f));
    place(panel, content, {.at = size.centre()});
    playButton = addButton(panel, "softyellow.png",
                           {.size = {0.37f * winSize().width, 90},
                            .at = size.at(0.5f, 0.125f) + Vec2{0, 13},
                            .scale = playButtonScale,
                            .tag = playButtonTag},
                           {.text = trUpper("play"), .color = palette::onYellow}, [this] { onPlay(); });
}

// The order matters: setPlayerCount works on the buttons from addRadioButton and the pager from
// selectBid, so it comes last. It also does the first load of the fee pages.
void SelectPlayer::PlayerCountSelectorDialog(GameMode gameMode, PlayCallback callback) {
    mode = gameMode;
    playCallback = std::move(callback);
    addTitle(mode == PRIVATE_ROOM_MODE ? "Friends" : trUpper("selectPlayers"));
    addRadioButton(mostPlayers - fewestPlayers + 1);
    selectBid();
    setPlayerCount(Storage::getLastPlayedMode() == 1 && Storage::getShow4POption() ? mostPlayers
                                                                                   : fewestPlayers);
}

void SelectPlayer::addRadioButton(int count) {
    const Size size = content->getContentSize();
    addLabel(content, tr("choosePl"),
             {.size = 28, .color = palette::ink, .at = size.at(0.5f, 1.1f), .maxWidth = size.width});
    countButtons = content->addChild(make<RadioButtonGroup>());
    for (int i = 0; i < count; ++i) {
        // The tag is the index in the group, and the count is the tag plus fewestPlayers: tag 0
        // shows 2p.png and tag 2 shows 4p.png. The offset i - 1 puts the middle one of three
        // buttons at the centre.
        auto* button = make<RadioButton>(fmt::format("{}p.png", fewestPlayers + i));
        place(content, button,
              {.at = size.at(0.5f, 0.8f) + button->getContentSize().at(static_cast<float>(i - 1), 0),
               .scale = 0.7f,
               .tag = i});
        addSprite(button, "token_selector.png", {.at = centreOf(button)})->setName(selectorName);
        countButtons->addRadioButton(button);
        button->setSelectionListener(std::bind_front(&SelectPlayer::onChangedRadioButtonSelect, this));
    }
}

void SelectPlayer::selectBid() {
    const Size size = content->getContentSize();
    addLabel(content, tr("selectEntryFeeTitle"),
             {.color = palette::ink, .at = size.at(0.5f, 0.48f), .maxWidth = size.width});
    pager = make<PageView>(size.scaled(0.44f, 0.15f));
    // A swipe would turn the page without going through turnPage, and the play button would still
    // show the state of the page before.
    pager->setTouchEnabled(false);
    place(content, pager, {.at = size.at(0.5f, 0.27f), .z = 1});

    const auto addArrow = [this](const char* file, float side, Vec2 anchorPoint,
                                 void (SelectPlayer::*onTap)()) {
        // Measured from the pager, which therefore has to be in place before the arrows are added.
        const Vec2 point = pager->getPosition() + at(pager, side, 0);
        // The button gets no picture of its own, only a size to touch; the arrow is loaded onto it
        // afterwards.
        auto* arrow = addButton(content, {}, {.size = {90, 90}, .at = point, .anchor = anchorPoint, .z = 1},
                                std::bind_front(onTap, this));
        arrow->loadSpriteOnButton(file, 1.1f);
        arrow->getSprite()->setScale(0.9f);
    };
    addArrow("decrease.png", -0.45f, anchor::right, &SelectPlayer::onLeftArrowButtonClicked);
    addArrow("increase.png", 0.45f, anchor::left, &SelectPlayer::onRightArrowButtonClicked);
}

void SelectPlayer::onChangedRadioButtonSelect(RadioButton* button, RadioButton::EventType type) {
    if (type == RadioButton::EventType::Selected)
        setPlayerCount(fewestPlayers + button->getTag());
}

// The count and the room kind are set before the list is loaded, since the list depends on the
// kind and the remembered room on the count. Then the group's selection and the selector marks are
// brought into line: a count of 4 selects index 2.
void SelectPlayer::setPlayerCount(int count) {
    playerCount = count;
    setBetRoomType();
    loadBetRoomList();
    countButtons->setSelectedButton(count - fewestPlayers);
    // The group returns null past its last button, which ends the loop.
    for (int i = 0; RadioButton* button = countButtons->getRadioButton(i); ++i)
        button->getChildByName(selectorName)->setVisible(i == count - fewestPlayers);
}

void SelectPlayer::setBetRoomType() {
    // A private room uses the friends' rooms whatever the count. Otherwise four players have their
    // own kind, and any smaller count takes the two-player rooms.
    betRoomKind = mode == PRIVATE_ROOM_MODE    ? CommonGameUtils::friendsRooms
                  : playerCount == mostPlayers ? CommonGameUtils::fourPlayerRooms
                                               : CommonGameUtils::twoPlayerRooms;
}

void SelectPlayer::loadBetRoomList() {
    // Shows what is at hand straight away; the backend is asked only when no rooms are stored.
    setAdapter(CommonGameUtils::getBetRooms(true, betRoomKind));
    if (Storage::getBetRooms().empty())
        loadConfig();
}

void SelectPlayer::loadConfig() {
    // The room kind is read when the answer comes, not when the request is made, so a count
    // changed in the meantime still gets its own rooms.
    betRoomsCallback.set([this] { setAdapter(CommonGameUtils::getBetRooms(true, betRoomKind)); }, {});
    FireBaseDB::getInstance()->getBetRooms(&betRoomsCallback);
}

void SelectPlayer::setAdapter(const std::vector<BetRoom*>& offered) {
    // Holds references to the rooms, because the pages show only their fees and onPlay needs the
    // rooms later. Index i here is page i in the pager.
    rooms.assign(offered.begin(), offered.end());
    pager->removeAllPages();
    for (const BetRoom* room : offered)
        pager->addPage(makeFeePage(pager->getContentSize(), room->getE()));

    const int lastId =
        mode == PRIVATE_ROOM_MODE ? Storage::getLastFriendsBetId() : Storage::getLastUsedBetId(playerCount);
    const auto last =
        std::ranges::find_if(offered, [lastId](const BetRoom* room) { return room->getId() == lastId; });
    // Falls back to the first page when no room is remembered or the remembered one is not on
    // offer. With ids 4, 7 and 9 on offer, a last id of 7 opens page 1 and a last id of 5 opens
    // page 0.
    const int page = lastId >= 1 && last != offered.end() ? static_cast<int>(last - offered.begin()) : 0;
    pager->scrollToPage(page, 0);
    // With no rooms the page is still 0, but hasSufficientCoins rejects it and the button goes
    // grey.
    changeButtonState(page);
}

void SelectPlayer::turnPage(int pages) {
    const int page = pager->getCurrentPageIndex() + pages;
    // The ends do not wrap round: a step before the first page or past the last does nothing.
    if (page < 0 || page >= std::ssize(rooms))
        return;
    // Judges the page being turned to, so the button does not wait for the 0.3 second scroll.
    changeButtonState(page);
    pager->scrollToPage(page, 0.3f);
}

bool SelectPlayer::hasSufficientCoins(int page) const {
    // The range is checked before rooms[page] is read. A fee equal to the coins is covered: 500
    // coins pay for 500 but not for 501.
    return page >= 0 && page < std::ssize(rooms) && userStats && rooms[page]->getE() <= userStats->getC();
}

void SelectPlayer::deductGameCost(int page) {
    if (!hasSufficientCoins(page))
        return;
    // Every call takes the fee again while the coins last, so the opener has to call this once per
    // game.
    userStats->setC(userStats->getC() - rooms[page]->getE());
    Storage::setUserStats(userStats);
}

void SelectPlayer::changeButtonState(int page) {
    if (!hasSufficientCoins(page)) {
        playButton->stopActionsByTag(pulseTag);
        // The pulse can be stopped at any point of its swing, so the resting scale is put back.
        playButton->setScale(playButtonScale);
        Utility::setSpriteGreyScaled(playButton);
    } else if (!playButton->hasAction(pulseTag)) {
        Utility::setSpriteOriginalColor(playButton);
        Utility::startZoomInZoomOutEmphasisEffect(playButton, pulseTag, 0.9f, 0.95f);
    }
}

void SelectPlayer::onPlay() {
    // Without a pager the page is -1, which the check below refuses like a fee that is too high.
    const int page = pager ? pager->getCurrentPageIndex() : -1;
    if (!hasSufficientCoins(page))
        return Toast::showToast("Insufficient coins");
    if (!playCallback)
        return;

    const auto betRoomId = static_cast<int>(rooms[page]->getId());
    // The choice is stored before the callback, in which the opener may close this dialog. Mode 1
    // stands for more than two players, and PlayerCountSelectorDialog reads it back to choose the
    // count it opens with.
    if (mode == PRIVATE_ROOM_MODE)
        Storage::setLastFriendsBetId(betRoomId);
    else
        Storage::setLastPlayedMode(playerCount > fewestPlayers ? 1 : 0);
    playCallback(playerCount, betRoomId);
}

} // namespace zimo
