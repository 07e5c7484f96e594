/*
 * Moves the side data of a match between its database nodes and the Listener: chat texts, the
 * winners, and the players' names and statistics. The listener methods start watches whose values
 * are checked, kept in members where later calls need them, and then raised as callbacks. The
 * per-seat getters never wait. They build a fresh record from what has already arrived and return
 * null until then, so a caller has to ask again later.
 */
#include "engine/core/Log.h"
#include "game/GameStatics.h"
#include "game/rules/Seats.h"
#include "online/RealTimeMultiplayer.h"
#include "records/MatchUserInfo.h"
#include "records/User.h"
#include "records/UserStats.h"

namespace zimo {

void RealTimeMultiplayer::setChatListener() {
    for (const Seat& seat : seatTable) {
        // Stopping here instead of skipping relies on seatTable being sorted by index. The index
        // also picks the watch, so each seat in play has its own.
        if (seat.index >= playerCount)
            break;
        chatWatches[seat.index].start(matchNode().Child(nodes::chat).Child(seat.chatNode),
                                      [this](const DataSnapshot& message) { onChatValue(message); });
    }
}

void RealTimeMultiplayer::onChatValue(const DataSnapshot& message) {
    // A chat node that nobody has written to has no string value and is passed over. The key
    // handed on below is the node's name, which tells whose message it is.
    if (!message.value.IsString())
        return;
    log("Chat Data Received");
    raise(&Listener::onChatReceivedCallback, message.value.AsString(), message.key);
}

void RealTimeMultiplayer::writeChat(const std::string& value) {
    // Only the child of the own seat is updated, so the other seats' last messages stay.
    if (const Seat* seat = findSeat(playerKey); seat && !matchKey.empty())
        matchNode().Child(nodes::chat).UpdateChildren({{seat->chatNode, value}});
}

void RealTimeMultiplayer::winnersListener() {
    winnersWatch.start(winnersNode(), [this](const DataSnapshot& snapshot) {
        if (!snapshot.value.IsMap())
            return;
        winners = recordFrom<Winners>(snapshot.value);
        raise(&Listener::onWinnersChangedCallback, winners.get());
    });
}

void RealTimeMultiplayer::readWinners(std::function<void()> then) {
    const auto onValue = [this, then](const DataSnapshot& snapshot) {
        // One answer is enough. An answer that is no map leaves the winners as they were, and the
        // caller goes on all the same.
        winnersWatch.stop();
        if (snapshot.value.IsMap())
            winners = recordFrom<Winners>(snapshot.value);
        then();
    };
    winnersWatch.start(winnersNode(), onValue, then);
}

void RealTimeMultiplayer::getUserStats() {
    // getUserStatsById comes here on each call while users is missing, so a read under way must
    // not be started again.
    if (matchKey.empty() || userStatsWatch.isWatching())
        return;
    userStatsWatch.start(matchNode().Child(nodes::info), [this](const DataSnapshot& snapshot) {
        if (!snapshot.value.IsMap())
            return;
        const auto info = recordFrom<MatchUserInfo>(snapshot.value);
        if (info->getU())
            users = info->getU();
        seatUids = {info->getU1(), info->getU2(), info->getU3(), info->getU4()};
        userStatsWatch.stop();
    });
}

UserStats* RealTimeMultiplayer::getUserStatsById(const std::string& seatKey) {
    const Seat* seat = findSeat(seatKey);
    if (!users)
        getUserStats();
    if (!users || !seat)
        return nullptr;
    auto* stats = make<UserStats>();
    // The match keeps these fields for all seats in one record, numbered from 1. For the seat with
    // index 0, "M1" is read and stored as "M" in the result. Absent fields are left unset.
    for (const std::string key : {"M", "CM", "l", "c", "e", "g", "v"})
        if (const auto value = users->get(key + std::to_string(seat->index + 1)); !value.IsNull())
            stats->set(key, value);
    return stats;
}

User* RealTimeMultiplayer::getNameAndAvtarById(const std::string& seatKey) const {
    if (!playerStatus || !findSeat(seatKey))
        return nullptr;
    const auto details = GameStatics::getNameAndAvtarById(playerStatus, seatKey);
    auto* user = make<User>();
    user->setN(details[0]);
    user->setA(details[1]);
    user->setC(details[2]);
    return user;
}

} // namespace zimo
