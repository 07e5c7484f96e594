/*
 * Reads the result of an online match from the server and turns it into a ranking.
 * `showMultiplayerWinningScreen` keeps the status, and a step later `readResult` listens to the
 * match's info node behind a progress loader. The first answer, a failure and a missing database
 * all go through `onResultRead`, which ends the listening before the record is evaluated. A usable
 * ranking goes to `showScreen`; without one a toast and the home button remain.
 */
#include "app/Constants.h"
#include "firebase/App.h"
#include "game/GameStatics.h"
#include "online/MatchStates.h"
#include "online/Places.h"
#include "records/MatchUserInfo.h"
#include "records/PlayerStatus.h"
#include "screens/gameover/GameOverScreen.h"
#include "ui/LanguageManager.h"
#include "ui/Toast.h"

namespace zimo {

namespace {

using firebase::database::Database;

/// Null for a server id that names none.
Database* databaseOf(std::int64_t serverId) {
    firebase::App* app = firebase::App::GetInstance();
    return isLobbyServer(serverId)       ? Database::GetLobbyInstance(app)
           : serverId == defaultServerId ? Database::GetInstance(app)
                                         : nullptr;
}

} // namespace

void GameOverScreen::showMultiplayerWinningScreen(PlayerStatus* status) {
    if (!status)
        return;
    isMultiplayerResult = true;
    playerStatus = status;
    ownSlotKey = status->getW();
    // A loader goes onto the running scene, which this screen's is not yet.
    scheduleOnce("readResult", 0, [this] { readResult(); });
}

void GameOverScreen::readResult() {
    Database* database = databaseOf(playerStatus->getS());
    if (!database || playerStatus->getId().empty())
        return onResultRead({});

    // When the loader gives up, the listener is dropped and the home button appears, so the player
    // is not stuck. `whileAlive` ties this callback to the screen's lifetime.
    showProgressLoader(tr("connecting"), false, whileAlive(getLifetime(), [this] {
                           stopReadingResult();
                           showButtons();
                       }));
    database->GoOnline();
    resultListener.start(
        database->GetReference(nodes::games).Child(playerStatus->getId()).Child(nodes::info),
        [this](const firebase::database::DataSnapshot& info) { onResultRead(info.value); },
        [this] { onResultRead({}); });
}

void GameOverScreen::stopReadingResult() {
    // The reference is taken before the listener lets go, because the connection of a lobby server
    // is closed through it afterwards. The default database stays online.
    const auto node = resultListener.getReference();
    resultListener.stop();
    if (isLobbyServer(playerStatus->getS()))
        node.GoOffline();
}

void GameOverScreen::onResultRead(const firebase::Variant& value) {
    const auto info = recordFrom<MatchUserInfo>(value);
    stopReadingResult();
    onMatchUserInfoRecieved(info);
}

void GameOverScreen::onMatchUserInfoRecieved(const MatchUserInfo* info) {
    if (info->getU())
        playerCount = static_cast<int>(info->getU()->getC());
    matchSeats = info->getP();

    const Ranking ranking = info->getW() ? rankingOf(*info->getW()) : Ranking{};
    // `showScreen` would return at an empty ranking and leave the loader up, so this case removes
    // it itself.
    if (ranking.empty()) {
        removeProgressLoader();
        Toast::showToast(tr("no_answer"));
        return showButtons();
    }
    isUserWinner = placeOf(info->getW(), ownSlotKey) == 1;
    showScreen(ranking);
}

Ranking GameOverScreen::rankingOf(const Winners& winners) const {
    Ranking ranking;
    const auto enter = [&](int place, const std::string& seatKey) {
        if (!findSeat(seatKey))
            return;
        const auto details = GameStatics::getNameAndAvtarById(playerStatus, seatKey);
        const std::int64_t prize = prizeOfPlace(winners, place);
        ranking.emplace(placeKey(place), RankingEntry{.name = seatKey == ownSlotKey ? tr("you") : details[0],
                                                      .avatar = details[1],
                                                      .coin = prize > 0 ? std::to_string(prize) : "",
                                                      .playerId = seatKey});
    };
    for (int place = 1; place <= maxSeats; ++place)
        enter(place, seatAtPlace(winners, place));
    // The seat without a place is entered last. With four players and "w1" to "w3" filled it
    // becomes "w4"; `emplace` keeps an entry that already stands at that place.
    enter(playerCount, getLastPlayerId(&winners));
    return ranking;
}

std::string GameOverScreen::getLastPlayerId(const Winners* winners) const {
    if (playerCount < 2 || playerCount > maxSeats)
        return {};
    // The seats in play are those with an index below `playerCount`; the first of them with place
    // 0 is returned.
    for (const Seat& seat : seatTable)
        if (seat.index < playerCount && placeOf(winners, seat.key) == 0)
            return seat.key;
    return {};
}

} // namespace zimo
