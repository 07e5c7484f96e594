/*
 * Keeps the board in step with the match and sends the user's moves to it. The board plays on its
 * own copy, moves, while online.turn.accepted holds the last record received, to go back to when a
 * write fails. The first record builds the board; later ones replace its state and lead to
 * showTurn, which decides whether this device acts for the seat. A roll belongs to a turn only if
 * its count equals that of moves.
 */
#include "engine/actions/Actions.h"
#include "game/scene/GameScreen.h"
#include "game/seat/PlayerInfo.h"
#include "online/DiceText.h"
#include "online/RealTimeMultiplayer.h"
#include "online/TurnWindows.h"

#include <algorithm>
#include <charconv>

namespace zimo {

namespace {

constexpr int turnTimerTag = 100000;

float readSeconds(const std::string& text) {
    // from_chars leaves the value alone when it finds no number, so an empty or unreadable text
    // gives 0 seconds.
    float seconds = 0;
    std::from_chars(text.data(), text.data() + text.size(), seconds);
    return seconds;
}

} // namespace

// Goes by the seats of the table, so a seat without an entry is not counted, and null entries give
// 0.
int GameScreen::getActivePlayers(const P* entries) {
    return static_cast<int>(std::ranges::count_if(seatTable, [&](const Seat& seat) {
        const Player* entry = entries ? entries->getPlayer(seat.key) : nullptr;
        return entry && entry->getS() == SEAT_ACTIVE;
    }));
}

std::string GameScreen::checkRealPlayerCurrentPlayerProxy(const std::string& seatKey) const {
    return moves ? matchClient->checkRealPlayerCurrentPlayerProxy(seatKey) : "";
}

void GameScreen::onMoved(Moves* record, const std::string& secondsText) {
    dismissRetryDialog();
    hideMessageStrip();
    if (matchClient->getPlayerCount() < 2)
        return forceBack();
    online.turn.seconds = readSeconds(secondsText);
    // A record with the board's own count is a repeat, as after a reconnection: it renews the
    // seconds but does not touch the tokens.
    if (online.awaitingFirstMove)
        onFirstMoveReceived(record);
    else if (record->getC() != moves->getC())
        onMoveReceived(record);
}

void GameScreen::onFirstMoveReceived(Moves* record) {
    online.awaitingFirstMove = false;
    online.turn.accepted = record;
    // A copy, because play changes moves while the accepted record must stay as it came.
    moves = makeOwned<Moves>(*record);
    addTokens();
    for (const auto& panel : seats)
        panel->bindTokenOnTouch();
    // The earlier rolls of the turn go to the mover before showTurn can let it act.
    resumeTurn();
    showTurn();
    // onPlayersChanged ignores what comes while moves is null, so the present players are applied
    // now, and the winners with them.
    onPlayersChanged(matchClient->getP());
    onWinnersChanged(matchClient->getWinners());
    updateMultiplayerGamePlayCount();
}

// Replaces the board's state by a newer record. With the board at count 12, the same seat at 13 is
// still in its turn and keeps its rolls; at 14 a move was missed, so the panels start afresh just
// as for another seat.
void GameScreen::onMoveReceived(Moves* record) {
    // After a gap the seat may be the same while the turn is not.
    const bool turnPasses = record->getU() != moves->getU() || record->getC() != moves->getC() + 1;
    clearTokenMoveAvailableAnimation();
    if (turnPasses)
        for (const auto& panel : seats)
            panel->resetPlayerMoveParams();
    online.turn.accepted = record;
    resetMoves(record);
    resumeTurn();
    showTurn();

    // The request is used up only when a turn passes, so a seat is not taken back in the middle of
    // one.
    if (turnPasses && std::exchange(online.takeBackPending, false))
        if (PlayerInfo* own = getPlayerWithId(matchClient->getPlayerKey()))
            own->takeSeatBack();
}

void GameScreen::resumeTurn() {
    // Empty unless the rolls were written for this very count, so those of an earlier move are not
    // resumed.
    const std::vector<int> faces = parseTurnRolls(moves->getA(), moves->getC());
    if (PlayerInfo* mover = getCurrentPlayer(); mover && !faces.empty())
        mover->resumeTurn(faces);
}

void GameScreen::onCaughtUp() {
    hideMessageStrip();
    // If the match is ahead, the board still shows an old turn; the newer record shows its own
    // turn when it is applied.
    if (matchClient->getCurrentMove()->getC() == moves->getC())
        showTurn();
}

void GameScreen::resetDicePositionMultiplayer() {
    for (const auto& panel : seats)
        panel->setPlayerActive(false);
    if (PlayerInfo* mover = getCurrentPlayer())
        mover->showDice(true);
}

// Can be called again for the same turn. It works out anew who acts, and stops before any roll or
// progress bar when there is no mover or fewer than two players are active.
void GameScreen::showTurn(bool rollIsNew) {
    resetDicePositionMultiplayer();
    PlayerInfo* mover = getCurrentPlayer();
    online.turn.acting = matchClient->actsForCurrentSeat();
    if (!mover || (matchClient->getP() && getActivePlayers(matchClient->getP()) < 2))
        return;

    // This device is standing in for another seat, so the computer plays it.
    if (online.turn.acting && mover->getPlayerId() != matchClient->getPlayerKey())
        mover->setPlayerType(COMPUTER_PLAYER);
    // The order matters: a seat that has left must pass the turn on even if its roll is known.
    // Otherwise a roll for this count is shown, and only without one is the die offered.
    if (online.turn.acting && matchClient->getP() && !matchClient->isSeatActive(mover->getPlayerId()))
        matchClient->handTurnOn(); // The seat left just as it got the turn.
    else if (diceRolledAtTurn == moves->getC())
        showKnownRoll(mover, rollIsNew);
    else
        onDiceRollAvailableMultiplayer(mover);
    mover->ShowProgressBar(online.turn.seconds);
}

void GameScreen::onDiceRollAvailableMultiplayer(PlayerInfo* mover) {
    if (online.turn.acting)
        mover->setPlayerActive(true);
    else
        mover->showDiceForOpponent();
}

// The acting device goes on to the move even with an old roll, since the move is still owed. A
// watching one animates only a new roll and otherwise just takes over the face.
void GameScreen::showKnownRoll(PlayerInfo* mover, bool rollIsNew) {
    mover->takeRoll(currentDice);
    if (online.turn.acting)
        mover->onMoveAvailable(rollIsNew);
    else if (rollIsNew)
        mover->rollMultiplayerDice(true);
}

void GameScreen::onDiceRoll(const std::string& diceText, const std::string& secondsText) {
    const auto dice = parseDiceText(diceText);
    if (!dice || !moves)
        return;
    // A reconnection delivers the last roll again.
    const bool rollIsNew = *dice != DiceText{currentDice, diceRolledAtTurn};
    online.turn.seconds = readSeconds(secondsText);
    currentDice = dice->face;
    diceRolledAtTurn = dice->count;
    // A roll can come before its move. One for count 13 with the board at 12 is only stored, and
    // showTurn finds it when move 13 arrives.
    if (rollIsNew && diceRolledAtTurn == moves->getC())
        showTurn(true);
}

void GameScreen::writeMove(Moves* record, const std::string& nextSeat, bool allHome) {
    // The answer may come after this scene is gone, so the callback is tied to its lifetime.
    const auto takeMoveBack = whileAlive(getLifetime(), [this] { restoreMoves(online.turn.accepted); });
    // The same seat plays on, so its rolls go along for a device that may take over. They carry
    // the next count, the one readers will compare: from count 11 two sixes give "66~12".
    if (nextSeat == record->getU())
        record->setA(formatTurnRolls(getCurrentPlayer()->getRollHistory(), record->getC() + 1));
    if (!matchClient->writeMove(record, nextSeat, allHome, takeMoveBack))
        takeMoveBack();
}

void GameScreen::onPlayersChanged(P* entries) {
    if (!entries || !moves)
        return;
    const PlayerInfo* mover = getCurrentPlayer();
    const bool moverLeft = mover && !matchClient->isSeatActive(mover->getPlayerId());
    // Entries can change without touching the turn, so it is shown again only if the acting device
    // changed, the mover left or fewer than two are active.
    if (online.turn.acting != matchClient->actsForCurrentSeat() || moverLeft || getActivePlayers(entries) < 2)
        showTurn();
    for (const auto& panel : seats)
        panel->showPlayerStatus(entries->getPlayer(panel->getPlayerId()));
}

void GameScreen::enableBotForPlayer(const std::string& seatKey) {
    PlayerInfo* panel = getPlayerWithId(seatKey);
    if (!panel)
        return;
    // Set even out of turn, so that the computer is ready when the seat's turn comes. Only the
    // device acting for the current seat goes on to roll or pass.
    panel->setPlayerType(COMPUTER_PLAYER);
    if (!isCurrentPlayerTurn(seatKey) || !matchClient->actsForCurrentSeat())
        return;
    if (matchClient->isSeatActive(seatKey))
        panel->startRollDiceMultiplayerAI();
    else
        matchClient->handTurnOn();
}

void GameScreen::disableBotForPlayer(const std::string& seatKey) {
    if (PlayerInfo* panel = getPlayerWithId(seatKey))
        panel->setPlayerType(HUMAN_PLAYER);
}

void GameScreen::setTurnTimer(const ValueMap& timer) {
    // The old timer goes first, so a map without seconds simply cancels it.
    stopTurnTimer();
    const auto seconds = timer.find(timerKeys::seconds);
    if (seconds == timer.end())
        return;
    // The action keeps its own copy of the map, which it needs after this call has returned. The
    // tag lets stopTurnTimer find it.
    runAction(act::sequence({act::delay(static_cast<float>(seconds->second.asDouble())),
                             act::call([this, timer] { matchClient->onTurnChangeMessgaeReceived(timer); })}),
              turnTimerTag);
}

void GameScreen::stopTurnTimer() {
    stopActionsByTag(turnTimerTag);
}

} // namespace zimo
