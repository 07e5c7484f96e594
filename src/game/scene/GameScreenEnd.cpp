/*
 * Closes a game: gives each seat its place once all its tokens are home, then settles the
 * standings, the stored results against the computer and the result screen. onLocalGameComplete is
 * the centre of this and takes effect once. The seats it sorts are what showGameOver hands on
 * later, so their order must last through the pause in between.
 */
#include "game/scene/GameScreen.h"

#include "engine/scene/Director.h"
#include "game/GameHandler.h"
#include "game/seat/PlayerInfo.h"
#include "online/RealTimeMultiplayer.h"
#include "records/UserStats.h"
#include "screens/gameover/GameOverScreen.h"
#include "ui/Storage.h"

#include <algorithm>

namespace zimo {

namespace {

constexpr float secondsBeforeResult = 1.8f;

/// Changes the stored statistics of games against the computer, if any are stored.
void changeComputerStats(void (*change)(ModeStats&)) {
    // With no stored statistics there is nothing to change. A missing CM is created first, so that
    // change has an object to work on.
    UserStats* stats = Storage::getUserStats();
    if (!stats)
        return;
    if (!stats->getCM())
        stats->setCM(make<ModeStats>());
    change(*stats->getCM());
    Storage::setUserStats(stats);
    Storage::setStatsUpdateAvailable(true);
}

} // namespace

// The count comes from the move record, so the record must hold the token's final cell before this
// is called.
void GameScreen::rankIfFinished(std::string_view seatKey) {
    const GameHandler* handler = GameHandler::getInstance();
    PlayerInfo* panel = getPlayerWithId(seatKey);
    if (!panel || getPlayerHomeTokenCount(seatKey) != handler->getPlayerTokenCount())
        return;
    panel->setCurrentRoundPosition(currentRoundPosition++);
    // Nobody waits for the computer's seats to finish among themselves.
    if (handler->getGameMode() == COMPUTER_MODE && panel->getPlayerType() == HUMAN_PLAYER)
        isGameOver = true;
    else
        showTrophy(panel);
}

void GameScreen::onLocalGameComplete() {
    // A second call would change the statistics twice and schedule another result, so just the
    // first gets past here.
    if (std::exchange(isResultSettled, true))
        return;
    for (PlayerInfo* panel : seats)
        panel->setPlayerActive(false);
    clearTokenMoveAvailableAnimation();
    sortPlayersAccordingToRoundStandings(seats);
    const bool won = seats.front()->getPlayerPos() == BOTTOM_LEFT;
    GameOverScreen::warmUp(won);

    if (GameHandler::getInstance()->getGameMode() == COMPUTER_MODE) {
        Storage::setGameState(getCurrentGameState(Storage::getGameState(), won));
        won ? onComputerModeGameWon() : onComputerModeGameLoss();
    }
    scheduleOnce("result", secondsBeforeResult, [this] { showGameOver(); });
}

void GameScreen::showGameOver() {
    Scene* scene = GameOverScreen::scene();
    auto* screen = scene->getChildByTag<GameOverScreen>(GAME_OVER_SCREEN_TAG);
    if (!screen)
        return;
    screen->showWinningScreen(matchClient->getPlayerStatus(), userColour, {seats.begin(), seats.end()});
    director().replaceScene(scene);
}

void GameScreen::sortPlayersAccordingToRoundStandings(std::vector<RefPtr<PlayerInfo>>& panels) {
    std::ranges::stable_sort(panels, {},
                             [](const PlayerInfo* panel) { return panel->getCurrentRoundPosition(); });
}

// The result stays within 1 to 3: from 2 a win gives 3 and a loss gives 1, while a win at 3 or a
// loss at 1 changes nothing.
int GameScreen::getCurrentGameState(int strength, bool won) {
    if (won)
        return strength == 1 ? 2 : 3;
    return strength == 1 || strength == 2 ? 1 : 2;
}

void GameScreen::updateComputerGamePlayerCount() {
    changeComputerStats([](ModeStats& stats) { stats.setP(stats.getP() + 1); });
}

void GameScreen::onComputerModeGameWon() {
    changeComputerStats([](ModeStats& stats) {
        stats.setW(stats.getW() + 1);
        stats.setS(stats.getS() + 1);
        // S is raised before it is compared, so this win counts: 4 and 4 become 5 and 5.
        stats.setBs(std::max(stats.getBs(), stats.getS()));
    });
}

void GameScreen::onComputerModeGameLoss() {
    changeComputerStats([](ModeStats& stats) { stats.setS(0); });
}

} // namespace zimo
