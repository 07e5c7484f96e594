/*
 * Counts the user's online games, shows places and prizes, and settles the match in the MatchBook.
 * The count goes up at the first move, and its new value is kept in online.gamesPlayed for the
 * settlement. A place for the user settles at once, without waiting for the others; gameOver
 * settles too, then leaves for the game over screen.
 */
#include "backend/FireBaseAuth.h"
#include "backend/FireBaseDB.h"
#include "engine/scene/Director.h"
#include "game/scene/GameScreen.h"
#include "game/seat/PlayerInfo.h"
#include "online/MatchBook.h"
#include "online/Places.h"
#include "online/PrizeBanner.h"
#include "online/RealTimeMultiplayer.h"
#include "records/UserStats.h"
#include "screens/gameover/GameOverScreen.h"
#include "ui/Storage.h"

#include <algorithm>

namespace zimo {

void GameScreen::updateMultiplayerGamePlayCount() {
    // A match returned to was counted when it began, and one already settled took its count along.
    if (online.gameOverDataSent || !online.start.matchId.empty())
        return;
    MatchBook::changeOnlineStats([this](ModeStats& stats) {
        // Filled in when the change is carried out, so until then gamesPlayed is empty and the
        // settlement needs its own fallback.
        online.gamesPlayed = stats.getP() + 1;
        stats.setP(*online.gamesPlayed);
    });
}

void GameScreen::onWinnersChanged(Winners* winners) {
    if (!winners)
        return;
    showWinningCoins(winners);
    for (const auto& panel : seats) {
        // A place of 0 means that the seat has not finished, so its panel stays as it is.
        if (const int place = placeOf(winners, panel->getPlayerId())) {
            panel->setCurrentRoundPosition(place);
            showTrophy(panel);
        }
    }
    if (placeOf(winners, matchClient->getPlayerKey()))
        sendGameOverMultiplayerData();
}

void GameScreen::showWinningCoins(const Winners* winners) {
    // The banner is reused, so a later change of winners only updates the prize on it.
    auto* banner = getChildByName<PrizeBanner>(PrizeBanner::nodeName);
    if (!banner)
        banner = addChild(make<PrizeBanner>());
    banner->setPrize(winners->getC1());
}

void GameScreen::coinDistribution(const Winners* winners) {
    if (winners)
        addChild(make<PrizeTable>(*winners, matchClient->getPlayerCount()), overlayZ);
}

void GameScreen::sendGameOverMultiplayerData() {
    const Winners* winners = matchClient->getWinners();
    if (!winners || FireBaseAuth::getInstance()->getCurrentUserId().empty())
        return;

    // The game may have ended before its first move came, or before its count came back.
    std::optional<std::int64_t> played = online.gamesPlayed;
    // Works out the count from the stored stats: 7 games played give 8, and no record for this
    // mode gives 1. For a match returned to, it stays empty.
    if (const UserStats* stats = Storage::getUserStats(); !played && stats && online.start.matchId.empty())
        played = (stats->getM() ? stats->getM()->getP() : 0) + 1;
    // Keeps updateMultiplayerGamePlayCount from counting the match again if its first move comes
    // later.
    online.gameOverDataSent = true;
    MatchBook::settle(matchClient->getMatchKey(), *winners, placeOf(winners, matchClient->getPlayerKey()),
                      matchClient->getPlayerCount(), played);
}

// The argument is not used, as the settlement reads the winners from the match client.
void GameScreen::gameOver(Winners*) {
    for (const auto& panel : seats)
        panel->setPlayerActive(false);
    // A match that was over before this scene returned to it may have been paid by an earlier one.
    if (!online.awaitingFirstMove || online.start.matchId.empty())
        sendGameOverMultiplayerData();
    showMultiplayerGameOverScreen();
}

void GameScreen::showMultiplayerGameOverScreen() {
    // Ends the match before the change of scene. The client object is still there afterwards and
    // is asked for the status shown on the next screen.
    disposeRealTimeMultiplayer();
    Scene* scene = GameOverScreen::scene();
    if (auto* screen = scene->getChildByTag<GameOverScreen>(GAME_OVER_SCREEN_TAG)) {
        screen->showMultiplayerWinningScreen(matchClient->getPlayerStatus());
        director().replaceScene(scene);
    }
}

} // namespace zimo
