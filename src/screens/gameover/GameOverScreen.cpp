/*
 * Shows how a game ended and books the win. A local result comes in through `showWinningScreen`,
 * which turns the seats into a ranking; an online one arrives at `showScreen` after its record has
 * been read. Both paths set `playerCount` and `isUserWinner` first, because the sound, the banner,
 * the panels and the experience points depend on them. `showScreen` then draws everything in one
 * pass and prepares the home menu, where the button leads.
 */
#include "screens/gameover/GameOverScreen.h"

#include "app/AdsHandler.h"
#include "game/GameHandler.h"
#include "game/scene/Confetti.h"
#include "game/scene/GameScreen.h"
#include "game/seat/PlayerInfo.h"
#include "records/P.h"
#include "records/PlayerStatus.h"
#include "screens/HomeScreen.h"
#include "screens/settings/Links.h"
#include "ui/GenericPopUp.h"
#include "ui/SoundHandler.h"
#include "ui/Storage.h"

#include <algorithm>

namespace zimo {

namespace {

constexpr int privateRoomGameKind = 1;

std::string placeKey(int place) {
    return "w" + std::to_string(place);
}

/// A popup whose one button notes that it was followed, and leads to the maker's page.
void showInvitation(Node* parent, std::string_view titleKey, std::string_view messageKey,
                    std::string_view buttonKey, void (*setFollowed)(const bool&)) {
    auto* popup = parent->addChild(make<GenericPopUp>(), 17);
    popup->showGenericPopUp(tr(titleKey), tr(messageKey), trUpper(buttonKey));
    popup->onFirstButtonClicked = [popup, setFollowed] {
        popup->destroyInstance();
        setFollowed(true);
        links::open(links::moreGames());
    };
}

} // namespace

// The header only declares `P` and `PlayerStatus`. The `RefPtr` members need the complete types to
// release their objects, so both functions are defined here, where the records are included.
GameOverScreen::GameOverScreen() = default;
GameOverScreen::~GameOverScreen() = default;

Scene* GameOverScreen::scene() {
    return sceneWith(create());
}

bool GameOverScreen::init() {
    setTag(GAME_OVER_SCREEN_TAG);
    createComponents();
    return true;
}

void GameOverScreen::createComponents() {
    addSprite(this, "home_bg.jpg", {.at = visibleRect().centre()});
    addSprite(this, shade, {.at = visibleRect().centre()})->setOpacity(200);
}

void GameOverScreen::showWinningScreen(PlayerStatus* status, PlayerColor color,
                                       const std::vector<PlayerInfo*>& seats) {
    playerStatus = status;
    userColor = color;
    playerCount = static_cast<int>(seats.size());
    // The list is in finishing order, so the user has won when the first seat is the one at the
    // bottom left. An empty list or a null first seat counts as not won.
    isUserWinner = !seats.empty() && seats[0] && seats[0]->getPlayerPos() == BOTTOM_LEFT;

    Ranking ranking;
    // A null seat leaves a gap instead of moving the others up: seats A, null, B give "w1" and
    // "w3" with a `playerCount` of 3, and the second panel is drawn from an empty entry.
    for (int place = 1; place <= playerCount; ++place)
        if (const PlayerInfo* seat = seats[place - 1])
            ranking[placeKey(place)] = {place == 1 && isUserWinner ? tr("you") : seat->getPlayerName(),
                                        seat->getAvatar()};
    showScreen(ranking);
}

void GameOverScreen::showScreen(const Ranking& ranking) {
    if (ranking.empty())
        return;
    removeProgressLoader();
    SoundHandler::playSound(isUserWinner ? "game_win.mp3" : "you_lose.mp3");
    addBanner();
    // A count outside 2 to `maxSeats` falls back to the first place alone.
    const int placeCount = playerCount >= 2 && playerCount <= maxSeats ? playerCount : 1;
    for (int place = 1; place <= placeCount; ++place) {
        const auto found = ranking.find(placeKey(place));
        addPanel(place, found == ranking.end() ? RankingEntry{} : found->second);
    }
    updateXp();
    showButtons();
    HomeScreen::warmUp();
}

bool GameOverScreen::hasLeft(const P* seats, std::string_view seatKey) {
    // A local result has no `matchSeats`, so a null record means that nobody has left. A seat key
    // without an entry counts the same way.
    const Player* entry = seats ? seats->getPlayer(seatKey) : nullptr;
    return entry && entry->getS() == SEAT_LEFT;
}

void GameOverScreen::updateXp() {
    GameHandler* handler = GameHandler::getInstance();
    if (isMultiplayerResult) {
        // A match counts once, however often its result is shown.
        const std::string matchKey = playerStatus ? playerStatus->getId() : "";
        if (matchKey.empty() || !Storage::getUserStats() ||
            Storage::getLastGameOverAnalyticsForGameId() == matchKey)
            return;
        // Stored before the win is checked, so a lost match is marked as counted too.
        Storage::setLastGameOverAnalyticsForGameId(matchKey);
    }
    if (!isUserWinner)
        return;
    // Every kind of win raises the count, but of the local modes only a game against the computer
    // earns points.
    Storage::setWinCount(Storage::getWinCount() + 1);
    if (isMultiplayerResult)
        handler->addMoveExp(EXP_WIN, playerStatus->getG() != privateRoomGameKind);
    else if (handler->getGameMode() == COMPUTER_MODE)
        handler->addMoveExp(EXP_WIN, false);
}

void GameOverScreen::showButtons() {
    const Rect visible = visibleRect();
    // The width is 40 percent up to a limit of 300: 256 on a visible width of 640, 300 on 1080.
    addButton(this, "softyellow.png",
              {.size = {std::min(0.4f * visible.size.width, 300.0f), 0.08f * visible.size.height},
               .at = visible.at(0.5f, 0.23f),
               .anchor = anchor::top,
               .tag = homeButtonTag},
              {.text = trUpper("home"), .color = palette::onYellow}, [this] { onHomeButtonClicked(); });
}

void GameOverScreen::onHomeButtonClicked() {
    AdsHandler::showInterstial();
    HomeScreen::open();
}

void GameOverScreen::onReplayButtonClicked() {
    if (!playerStatus || (isMultiplayerResult && isUserWinner))
        return;
    Scene* scene = GameScreen::createScene();
    if (auto* game = scene->getChildByTag<GameScreen>(GameScreen::nodeTag)) {
        game->initLocalGame(playerStatus, userColor);
        director().replaceScene(scene);
    }
}

void GameOverScreen::showTutorialVideoDialog() {
    showInvitation(this, "playWithFriends", "watchTutorialMsg", "watchTutorial_1",
                   Storage::setUserLearnedTutorialVideo);
}

void GameOverScreen::showFacebookDialog() {
    showInvitation(this, "joinUs", "facebookJoinMsg", "join", Storage::setUserJoinedOnFb);
}

void GameOverScreen::StarAnimation() {
    throwConfetti(this, visibleRect().centre());
}

void GameOverScreen::onKeyReleased(KeyCode, Event& event) {
    // The back key is swallowed too, so it does not close the result.
    event.stopPropagation();
}

} // namespace zimo
