#include "backend/FireBaseAuth.h"
#include "backend/FireBaseDB.h"
#include "engine/scene/Director.h"
#include "game/scene/GameScreen.h"
#include "game/seat/PlayerInfo.h"
#include "online/Places.h"
#include "online/PrizeBanner.h"
#include "online/RealTimeMultiplayer.h"
#include "records/UserStats.h"
#include "screens/gameover/GameOverScreen.h"
#include "ui/Storage.h"

#include <algorithm>

namespace zimo {

namespace {

/// Writes the changed online statistics. The stored ones follow when the server has taken them.
void changeOnlineStats(const std::function<void(ModeStats&)>& change) {
    const UserStats* stats = Storage::getUserStats();
    if (!stats)
        return;
    const auto changed = stats->getM() ? makeOwned<ModeStats>(*stats->getM()) : makeOwned<ModeStats>();
    change(*changed);
    FireBaseDB::getInstance()->updateMultiplayerGameStats({{nodes::onlineStats, changed->toMap()}});
}

void updateMultiplayerGameWonStats(ModeStats& stats) {
    stats.setW(stats.getW() + 1);
    stats.setS(stats.getS() + 1);
    stats.setBs(std::max(stats.getBs(), stats.getS()));
}

void updateMultiplayerGameLossStats(ModeStats& stats) {
    stats.setS(0);
}

} // namespace

void GameScreen::updateMultiplayerGamePlayCount() {
    if (online.gameOverDataSent || !online.start.matchId.empty())
        return;
    changeOnlineStats([this](ModeStats& stats) {
        online.gamesPlayed = stats.getP() + 1;
        stats.setP(*online.gamesPlayed);
    });
}

void GameScreen::onWinnersChanged(Winners* winners) {
    if (!winners)
        return;
    showWinningCoins(winners);
    for (const auto& panel : seats) {
        if (const int place = placeOf(winners, panel->getPlayerId())) {
            panel->setCurrentRoundPosition(place);
            showTrophy(panel);
        }
    }
    if (placeOf(winners, matchClient->getPlayerKey()))
        sendGameOverMultiplayerData();
}

void GameScreen::showWinningCoins(const Winners* winners) {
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
    const std::string uid = FireBaseAuth::getInstance()->getCurrentUserId();
    if (online.gameOverDataSent || !winners || uid.empty())
        return;
    online.gameOverDataSent = true;

    const int place = placeOf(winners, matchClient->getPlayerKey());
    if (place > 0 && place < matchClient->getPlayerCount())
        FireBaseDB::getInstance()->updateWinCoins(uid, prizeOfPlace(*winners, place));

    changeOnlineStats([&](ModeStats& stats) {
        // The game may have ended before its first move came, or before its count came back.
        if (online.start.matchId.empty())
            stats.setP(online.gamesPlayed.value_or(stats.getP() + 1));
        if (place == 1)
            updateMultiplayerGameWonStats(stats);
        else
            updateMultiplayerGameLossStats(stats);
    });
}

void GameScreen::gameOver(Winners*) {
    for (const auto& panel : seats)
        panel->setPlayerActive(false);
    // A match that was over before this scene returned to it may have been paid by an earlier one.
    if (!online.awaitingFirstMove || online.start.matchId.empty())
        sendGameOverMultiplayerData();
    showMultiplayerGameOverScreen();
}

void GameScreen::showMultiplayerGameOverScreen() {
    disposeRealTimeMultiplayer();
    Scene* scene = GameOverScreen::scene();
    if (auto* screen = scene->getChildByTag<GameOverScreen>(GAME_OVER_SCREEN_TAG)) {
        screen->showMultiplayerWinningScreen(matchClient->getPlayerStatus());
        director().replaceScene(scene);
    }
}

} // namespace zimo
