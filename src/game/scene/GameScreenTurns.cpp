/*
 * Takes a finished move and passes the turn on. A seat reports through onPlayerMoveCompleted;
 * completeMove puts its move text into the record, and onMove chooses the next seat and either
 * writes the move for an online game or replays it here. The local replay ends in
 * onDiceRollAvailable or in the end of the game. Removing a seat in mid-turn uses the same path.
 */
#include "game/scene/GameScreen.h"

#include "game/GameHandler.h"
#include "game/GameStatics.h"
#include "game/Move.h"
#include "game/board/TokensInfo.h"
#include "game/seat/PlayerInfo.h"
#include "online/RealTimeMultiplayer.h"
#include "records/Moves.h"
#include "records/P.h"

namespace zimo {

PlayerInfo* GameScreen::getPlayerWithId(std::string_view seatKey) const {
    for (PlayerInfo* panel : seats)
        if (panel->getPlayerId() == seatKey)
            return panel;
    return nullptr;
}

PlayerInfo* GameScreen::getCurrentPlayer() const {
    // Null before the first record, once nobody is left to move, and when the mover's panel has
    // been removed.
    return moves && !moves->getU().empty() ? getPlayerWithId(moves->getU()) : nullptr;
}

bool GameScreen::isCurrentPlayerTurn(std::string_view seatKey) const {
    return moves && !seatKey.empty() && moves->getU() == seatKey;
}

void GameScreen::onDiceRollAvailable() {
    if (isGameOver)
        return;
    for (PlayerInfo* panel : seats) {
        panel->setPlayerActive(false);
        // Each seat is reset before the mover is made active, so the mover starts with a new roll
        // allowed.
        panel->beginMove();
    }
    if (PlayerInfo* mover = getCurrentPlayer())
        mover->setPlayerActive(true);
}

void GameScreen::startTokenMoveAvailableAnimation(const Move* move, std::string_view seatKey) {
    const PlayerInfo* panel = getPlayerWithId(seatKey);
    if (!panel || !isOnBoard(move->getSourceFieldId()))
        return;
    for (TokensInfo* token : panel->getAllCurrentPlayerTokenAt())
        if (token->getTokenId() == move->getTokenId())
            token->startTokenMoveAvailableAnimation();
}

void GameScreen::clearTokenMoveAvailableAnimation() {
    for (int id = 1; id <= maxTokenId; ++id)
        if (TokensInfo* token = getTokenForId(id); token && token->getCanMove())
            token->stopTokenMoveAvailableAnimation();
}

void GameScreen::setFieldIdForToken(int tokenId, int cell) {
    if (moves)
        moves->set(tokenKey(tokenId), std::int64_t{cell});
}

void GameScreen::onPlayerMoveCompleted(const std::string& seatKey) {
    PlayerInfo* panel = getPlayerWithId(seatKey);
    if (moves && panel && !seatKey.empty())
        completeMove(panel, panel->onPlayerMoved());
}

void GameScreen::completeMove(PlayerInfo* panel, bool extraTurn) {
    clearTokenMoveAvailableAnimation();
    // Counted from the record, so setFieldIdForToken must have stored the last cell by now.
    const bool allHome =
        getPlayerHomeTokenCount(panel->getPlayerId()) == GameHandler::getInstance()->getPlayerTokenCount();
    // The text is stored before the seat's own is cleared, because the replay reads it from the
    // record.
    moves->setM(panel->getCurrentMove());
    panel->setCurrentMove({});
    if (!extraTurn)
        panel->resetPlayerMoveParams();
    onMove(moves, extraTurn, allHome);
}

void GameScreen::onMove(Moves* record, bool extraTurn, bool allHome) {
    const std::string mover = record->getU();
    const int matchType = matchClient->getMatchType();
    std::string next = GameStatics::getNextPlayer(matchClient->getP(), matchType, mover);
    // The mover is still among the active seats here, hence the 1. If three play and the mover is
    // home, two others remain and the game goes on; with two playing, one remains, next is cleared
    // and the game is over.
    const int othersPlaying = getActivePlayers(matchClient->getP()) - 1;
    if (allHome && (matchType == TWO_PLAYER_MATCH || othersPlaying < 2))
        next.clear();
    else if (extraTurn && !allHome)
        next = mover;

    if (GameHandler::getInstance()->getIsMultiplayerGame())
        return writeMove(record, next, allHome);

    if (allHome && next.empty())
        isGameOver = true;
    else if (allHome)
        changePlayerStatus(mover, SEAT_FINISHED);
    // The replay is put together while the record still names the mover, and runs once it names the next.
    resetPlayersLocal(moves);
    passTurnTo(next);
}

void GameScreen::passTurnTo(const std::string& seatKey) {
    // The record and the match are changed together so that they name the same seat. An empty key
    // means nobody is to move.
    moves->setU(seatKey);
    matchClient->setC_user(seatKey);
}

void GameScreen::changePlayerStatus(std::string_view seatKey, int status) {
    const P* entries = matchClient->getP();
    if (Player* entry = entries ? entries->getPlayer(seatKey) : nullptr)
        entry->setS(status);
}

void GameScreen::removeSelectedSeat() {
    // The RefPtr keeps the panel alive through its own removal from seats.
    const RefPtr<PlayerInfo> panel = getPlayerWithId(selectedSeatKey);
    if (!panel || isGameOver)
        return;
    changePlayerStatus(selectedSeatKey, SEAT_LEFT);
    // The status changes first, so that the count and the choice of the next seat are made with
    // the seat gone.
    isGameOver = getActivePlayers(matchClient->getP()) < 2;
    if (isCurrentPlayerTurn(selectedSeatKey)) {
        // While the last move is still being replayed, its end hands the dice on.
        if (isReplaying())
            passTurnTo(GameStatics::getNextPlayer(matchClient->getP(), matchClient->getMatchType(),
                                                  selectedSeatKey));
        else
            completeMove(panel, false);
    }
    panel->setPlayerActive(false);
    panel->hidePlayerAndTokens();
    removeChildByName(trophyName(panel));
    std::erase(seats, panel);
    // If a replay is running, its end calls onLocalGameComplete instead, since it reads isGameOver
    // then.
    if (isGameOver && !isReplaying())
        onLocalGameComplete();
}

} // namespace zimo
