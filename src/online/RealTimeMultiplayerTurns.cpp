/*
 * Runs the turns of a match. Values from the move node pass through moveListenerData, which uses
 * the move count to tell new moves from old, updates c_user and lastMoveCount, and starts the turn
 * timer. Rolls and moves are written under that count, and a written move takes effect here only
 * when the listener brings it back with the count raised by one. When a timer runs out,
 * onTurnChangeMessgaeReceived has the seat played by somebody else if the count still stands.
 */
#include "backend/ServerTimeSyncer.h"
#include "game/rules/Seats.h"
#include "online/DiceText.h"
#include "online/RealTimeMultiplayer.h"
#include "online/RecordTransaction.h"
#include "online/TurnWindows.h"

#include <limits>

#include <fmt/core.h>

namespace zimo {

namespace {

/// Long enough for a roll and a move, so that a take-over that worked is not disturbed.
constexpr std::int64_t repeatTimeOutMs = 10'000;
// Marks a move that carries no start time, from which no window can be worked out.
constexpr std::int64_t noTime = -1;
/// No match comes near it, and the count of a roll could not name a later move.
constexpr std::int64_t moveCountLimit = std::numeric_limits<int>::max();

std::int64_t startMinusNowMs(std::int64_t startMs) {
    // Both times are taken on the local clock after conversion. A turn that began five seconds ago
    // gives -5000.
    const auto* clock = ServerTimeSyncer::getInstance();
    return clock->convertServerTimestampToLocal(std::max<std::int64_t>(startMs, 0)) - clock->nowMs();
}

double toSeconds(std::int64_t milliseconds) {
    return static_cast<double>(milliseconds) / 1000;
}

std::string secondsText(std::int64_t milliseconds) {
    // The callbacks take the time as text: 15000 becomes "15.000000".
    return fmt::format("{:.6f}", toSeconds(milliseconds));
}

/// A key of the move node, as an update of that node or of the match names it.
std::string moveKey(std::string_view key, bool underMoveNode) {
    // The longer form lets one update of the match change the move together with other nodes, such
    // as a seat's status.
    return underMoveNode ? fmt::format("{}/{}", nodes::moves, key) : std::string(key);
}

} // namespace

void RealTimeMultiplayer::moveListener() {
    movesWatch.start(matchNode().Child(nodes::moves), [this](const DataSnapshot& snapshot) {
        const auto moves = recordFrom<Moves>(snapshot.value);
        if (!snapshot.value.IsMap() || moves->getC() >= moveCountLimit)
            return;
        currentMove = moves;
        // The handler gets a copy because it may reset tokens in it. currentMove has to stay as
        // stored, since setChangedTokensInMap compares against it.
        moveListenerData(makeOwned<Moves>(*currentMove));
    });
}

void RealTimeMultiplayer::moveListenerData(Moves* moves) {
    if (!isConnected())
        return;
    raise(&Listener::showProgressBarCallback, false);
    if (matchType != TWO_PLAYER_MATCH)
        resetLeftPlayersTokens(moves);

    const std::int64_t count = moves->getC();
    // With lastMoveCount at 7, a count of 8 is a new move, a 7 with a start time only renews the
    // timer, and a 6 is dropped as late. A count of 0 is taken as new whatever came before.
    const bool isNew = count > lastMoveCount || count == 0;
    if (!isNew && (count < lastMoveCount || moves->getT() == noTime))
        return;
    // This has to come before the window is chosen, because actsForCurrentSeat looks at c_user.
    if (isNew) {
        c_user = moves->getU();
        lastMoveCount = count;
    }
    // Without a start time, turnTimeMs keeps its last value and the timer below is set with that.
    if (moves->getT() != noTime) {
        lastTurnStartTime = moves->getT();
        stopTurnTimer();
        // A roll may arrive before the move it belongs to. Then lastDiceCount has already reached
        // this count, and the player gets the window for moving instead of the one for rolling.
        // For a turn that is five seconds old, rolling leaves 10000, moving 25000, and the claim
        // of another device 27000.
        const auto window = !actsForCurrentSeat()             ? claimWindowMs
                            : isNew && count <= lastDiceCount ? moveWindowMs
                                                              : rollWindowMs;
        turnTimeMs = window(startMinusNowMs(lastTurnStartTime));
    }
    setTurnTimer(toSeconds(turnTimeMs), c_user);
    if (isNew)
        raise(&Listener::onMovedCallback, moves, secondsText(turnTimeMs));
}

void RealTimeMultiplayer::setDiceListener() {
    diceWatch.start(matchNode().Child(nodes::dice), [this](const DataSnapshot& snapshot) {
        if (snapshot.value.IsString())
            onDiceText(snapshot.value.AsString());
    });
}

void RealTimeMultiplayer::onDiceText(const std::string& text) {
    const auto dice = parseDiceText(text);
    if (!dice)
        return;
    // A device that does not play the seat shows the window it already had, and its timer runs on
    // untouched.
    std::int64_t shownMs = turnTimeMs;
    if (actsForCurrentSeat() && lastTurnStartTime != noTime) {
        // The player gets the time for the roll once more for the move.
        shownMs = std::min(turnTimeMs, moveWindowMs(startMinusNowMs(lastTurnStartTime)));
        setTurnTimer(toSeconds(turnTimeMs), c_user);
    }
    // Kept for moveListenerData, in case the move with this count has yet to arrive.
    lastDiceCount = dice->count;
    raise(&Listener::onDiceRollCallback, text, secondsText(shownMs));
}

void RealTimeMultiplayer::onDiceRoll(int value) {
    if (!mayWriteTurn())
        return;
    // A slow player and its proxy may both roll. The first roll stands, and both go on from it.
    matchNode().Child(nodes::dice).RunTransaction([value, count = lastMoveCount](firebase::Variant& text) {
        // With a count of 8, a stored roll for 7 is replaced, while one for 8 or later is kept.
        // Text that does not parse counts as no roll.
        if (const auto present = parseDiceText(text.AsString()); present && present->count >= count)
            return firebase::database::TransactionResult::Abort;
        text = formatDiceText(value, count);
        return firebase::database::TransactionResult::Commit;
    });
}

void RealTimeMultiplayer::onDiceRollProxy(int value) {
    // A roll for the own seat does not go this way; only one made for another seat is written.
    if (c_user != playerKey)
        onDiceRoll(value);
}

firebase::VariantMap RealTimeMultiplayer::turnChange(const std::string& nextSeat,
                                                     const std::string& moveText) const {
    // The four fields travel in one update, so no device sees the next seat with the old count.
    // lastMoveCount is not raised here; that is left to the listener. The server sets the start
    // time, which gives all devices the same base for their windows.
    return {{moveKey("u", true), nextSeat},
            {moveKey("c", true), lastMoveCount + 1},
            {moveKey("t", true), firebase::database::ServerTimestamp()},
            {moveKey("m", true), moveText}};
}

bool RealTimeMultiplayer::writeMove(Moves* moves, const std::string& nextSeat, bool allHome,
                                    std::function<void()> onRefused) {
    // False means that nothing was sent. True means only that the write is on its way; a refusal
    // is reported later through onRefused.
    if (!mayWriteTurn())
        return false;
    firebase::VariantMap update = turnChange(nextSeat, moves->getM());
    if (nextSeat == c_user)
        update[moveKey("a", true)] = moves->getA();
    // This changes the caller's record, and it must come before the tokens are compared, or the
    // resets would be missing from the update.
    if (matchType != TWO_PLAYER_MATCH)
        resetLeftPlayersTokens(moves);
    setChangedTokensInMap(update, moves, true);
    if (allHome)
        update[fmt::format("{}/{}/{}/s", nodes::info, nodes::players, c_user)] = int{SEAT_FINISHED};

    // A refusal matters only while the turn is the same. If the move was sent at count 8 and a 9
    // has been seen by the time the error arrives, it is ignored.
    const auto onWritten = [this, count = lastMoveCount, onRefused](firebase::Error error) {
        if (error != firebase::Error::None && count == lastMoveCount)
            onRefused();
    };
    matchNode().UpdateChildren(update, onEngineThread(lifetime, onWritten));
    return true;
}

void RealTimeMultiplayer::setChangedTokensInMap(firebase::VariantMap& update, const Moves* moves,
                                                bool underMoveNode) const {
    // Without a stored move there is nothing to compare with, and no token is written.
    if (!currentMove)
        return;
    for (int tokenId = 1; tokenId <= maxTokenId; ++tokenId) {
        const std::string_view key = tokenKey(tokenId);
        const firebase::Variant stored = currentMove->get(key), cell = moves->get(key);
        // Only differences are sent: a token stored at 12 and now at 15 is written, one still at
        // 12 is not. A token stored as -1 is left alone whatever the new record says.
        if (stored.AsInt64() != -1 && stored != cell)
            update[moveKey(key, underMoveNode)] = cell;
    }
}

// Puts the tokens of each seat that has left back in its yard, in the given record only. The
// database sees it when writeMove sends the differences.
void RealTimeMultiplayer::resetLeftPlayersTokens(Moves* moves) const {
    for (const Seat& seat : seatTable)
        if (const Player* entry = seatEntry(seat.key); entry && entry->getS() == SEAT_LEFT)
            for (int slot = 0; slot < tokensPerSeat; ++slot)
                moves->set(seat.tokenKeys[slot], seat.yardCell(slot, playerCount));
}

// The move count goes out with the request and comes back with the time-out, which is how an
// outdated one is recognised. An empty seat key starts no timer.
void RealTimeMultiplayer::setTurnTimer(double seconds, const std::string& seatKey) {
    if (!seatKey.empty())
        raise(&Listener::setTurnTimerCallback, ValueMap{{timerKeys::moveCount, lastMoveCount},
                                                        {timerKeys::matchKey, matchKey},
                                                        {timerKeys::seconds, seconds},
                                                        {timerKeys::seat, seatKey}});
}

void RealTimeMultiplayer::onTurnChangeMessgaeReceived(const ValueMap& timer) {
    const Value request = timer;
    const std::string seatKey = request[timerKeys::seat].asString();
    // A time-out set for move 8 that fires after move 9 has arrived is dropped here, and so is not
    // repeated either.
    if (request[timerKeys::moveCount] != Value(lastMoveCount) || !isConnected() || seatKey.empty())
        return;

    // Any write below may get lost, so the time-out comes again for as long as the count stands.
    setTurnTimer(toSeconds(repeatTimeOutMs), seatKey);
    if (seatKey == playerKey || actsForCurrentSeat())
        raise(&Listener::enableBotForPlayerCallback, seatKey);
    // A device that has a proxy may play nobody, and the silent one may be that very proxy.
    if (seatKey == playerKey || is_IhaveAProxy())
        enableBotForPlayerDBcall();
    // The own seat was dealt with above; this is the call for a seat of somebody else that has
    // gone silent.
    if (seatKey != playerKey)
        enableBotOtherPlayerDBcall(seatKey);
}

void RealTimeMultiplayer::changeTurn(int count) {
    // The stored move must still have the expected count and name a seat, and the connection must
    // be up; otherwise the transaction aborts.
    matchNode().Child(nodes::moves).RunTransaction(changing<Moves>([count, flag = connected](Moves& moves) {
        return moves.getC() == count && !moves.getU().empty() && *flag;
    }));
}

} // namespace zimo
