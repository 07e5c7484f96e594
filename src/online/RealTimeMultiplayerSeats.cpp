#include "game/GameStatics.h"
#include "game/rules/Seats.h"
#include "online/RealTimeMultiplayer.h"
#include "online/RecordTransaction.h"

namespace zimo {

void RealTimeMultiplayer::playerListener() {
    playersWatch.start(seatsNode(), [this](const DataSnapshot& snapshot) {
        if (!snapshot.value.IsMap())
            return;
        p = recordFrom<P>(snapshot.value);
        raise(&Listener::onPlayersChangedCallback, p.get());
    });
}

bool RealTimeMultiplayer::isSeatActive(std::string_view seatKey) const {
    const Player* entry = seatEntry(seatKey);
    return entry && entry->getS() == SEAT_ACTIVE;
}

bool RealTimeMultiplayer::is_IhaveAProxy() const {
    const Player* own = seatEntry(playerKey);
    return own && !own->getZ().empty();
}

std::string RealTimeMultiplayer::checkRealPlayerCurrentPlayerProxy(const std::string& seatKey) const {
    const Player* mover = c_user == seatKey ? nullptr : seatEntry(c_user);
    return mover && mover->getB() == playedByComputer && mover->getZ() == seatKey ? c_user : "";
}

bool RealTimeMultiplayer::actsForCurrentSeat() const {
    return !c_user.empty() && !is_IhaveAProxy() &&
           (c_user == playerKey || c_user == checkRealPlayerCurrentPlayerProxy(playerKey));
}

void RealTimeMultiplayer::changeSeat(const std::string& seatKey, std::optional<int> botFlag,
                                     const std::string& proxyKey) {
    if (!isConnected() || matchKey.empty())
        return;
    seatsNode().Child(seatKey).RunTransaction(changing<Player>([=, flag = connected](Player& entry) {
        if (botFlag)
            entry.setB(*botFlag);
        entry.setZ(proxyKey);
        return flag->load();
    }));
}

void RealTimeMultiplayer::removeRealPlayerProxies() {
    if (matchKey.empty() || !isSeatActive(playerKey))
        return;
    firebase::VariantMap update;
    for (const Seat& seat : seatTable)
        if (const Player* entry = seatEntry(seat.key); entry && entry->getZ() == playerKey)
            update[std::string(seat.key) + "/z"] = "";
    if (!update.empty())
        seatsNode().UpdateChildren(update);
}

void RealTimeMultiplayer::handTurnOn() {
    const std::string nextSeat = GameStatics::getNextPlayer(p, matchType, c_user);
    if (actsForCurrentSeat() && !nextSeat.empty())
        matchNode().UpdateChildren(turnChange(nextSeat, ""));
}

void RealTimeMultiplayer::onExit() {
    leaving = true;
    stopTurnTimer();
    // A match that the server makes meanwhile is left as soon as its answer is taken.
    if (matchKey.empty() && searching)
        return withdrawSearch([this](bool matched) {
            if (!matched)
                raise(&Listener::onExitCallback, true);
        });
    if (matchKey.empty() && (roomCreated || isInRoom))
        return leaveRoom();
    leaveMatch();
}

void RealTimeMultiplayer::leaveMatch() {
    removeListeners();
    // Until the seats have come, the own one counts as playing.
    if (matchKey.empty() || (p && !isSeatActive(playerKey)))
        return raise(&Listener::onExitCallback, true);

    handTurnOn();
    const auto onWritten = [this](firebase::Error error) { onLeaveWritten(error); };
    seatsNode().Child(playerKey).Child("s").SetValue(int{SEAT_LEFT}, onEngineThread(lifetime, onWritten));
    removeRealPlayerProxies();
}

bool RealTimeMultiplayer::mayStillBePaid() const {
    const Player* own = seatEntry(playerKey);
    return !matchKey.empty() && matchState != MATCH_OVER && !seatLeft && !(own && own->getS() == SEAT_LEFT);
}

void RealTimeMultiplayer::onLeaveWritten(firebase::Error error) {
    seatLeft = error == firebase::Error::None;
    if (seatLeft)
        return raise(&Listener::onExitCallback, true);
    // The server refuses a leave once the seat has finished or the match has ended, unseen here. The player
    // is out either way, and a prize that came with that is still due. An answer whose match or seat names
    // no node has no seat to leave at all.
    if (error == firebase::Error::Denied || error == firebase::Error::Invalid)
        return readWinners([this] {
            raise(&Listener::onWinnersChangedCallback, winners.get());
            raise(&Listener::onExitCallback, true);
        });
    // Otherwise the seat is still the player's, and leaving is confirmed again.
    raise(&Listener::onExitCallback, false);
}

} // namespace zimo
