#include "engine/core/CustomEvents.h"
#include "game/rules/Seats.h"
#include "online/RealTimeMultiplayer.h"
#include "online/RecordTransaction.h"
#include "online/SeatHandBack.h"
#include "records/BetRoom.h"
#include "records/User.h"
#include "records/UserStats.h"
#include "ui/CommonGameUtils.h"
#include "ui/Storage.h"
#include "ui/Toast.h"

#include <algorithm>
#include <span>
#include <utility>

namespace zimo {

namespace {

constexpr int roomIdDraws = 5;
/// A started room is deleted, so an id that names none most likely came too late.
constexpr auto noSuchRoom = "Game already Started";

/// Who sits down. It is plain data, for a transaction to take along.
struct Guest {
    std::string uid, name, avatar, country;
};

Guest storedGuest(const std::string& uid) {
    const User* user = Storage::getUser();
    return user ? Guest{uid, user->getN(), user->getA(), user->getC()} : Guest{uid};
}

std::span<const Seat> seatsOf(const Room& room) {
    return std::span(seatTable).first(std::clamp<std::int64_t>(room.getN(), 2, maxSeats));
}

/// The server lets nobody start, join or leave a room whose state or seat count is not a number, or whose
/// seat count is out of range, nor leave one whose first seat is not its creator's: such a room is as good
/// as gone. The record alone cannot tell, for it reads a text as a number.
bool isWhole(const firebase::Variant& value, const Room& room) {
    return value["s"].IsInt64() && value["n"].IsInt64() && room.getN() >= 2 && room.getN() <= maxSeats &&
           room.getP1() == room.getC();
}

std::string occupant(const Room& room, const Seat& seat) {
    return room.get(seat.key).AsString();
}

bool isSeated(const Room& room, const std::string& uid) {
    return !uid.empty() &&
           std::ranges::any_of(seatTable, [&](const Seat& seat) { return occupant(room, seat) == uid; });
}

/// Null when there is none. The first seat is kept for the creator.
const Seat* freeSeatFor(const Room& room, const std::string& uid) {
    for (const Seat& seat : seatsOf(room))
        if (occupant(room, seat).empty() && (seat.index > 0 || room.getC() == uid))
            return &seat;
    return nullptr;
}

void sitDown(Room& room, const Seat& seat, const Guest& guest) {
    const std::string key = seat.key, number = std::to_string(seat.index + 1);
    room.set(key, guest.uid);
    room.set(key + "n", guest.name);
    room.set(key + "a", guest.avatar);
    room.set(key + "s", "1");
    room.set("c" + number, guest.country);
    room.set("v" + number, 1);
}

/// Gives the seat back the values of a free one.
void standUp(Room& room, const Seat& seat) {
    static const Room free;
    const std::string key = seat.key, number = std::to_string(seat.index + 1);
    for (const std::string& field : {key, key + "n", key + "a", key + "s", "c" + number, "v" + number})
        room.set(field, free.get(field));
}

/// The stored coins and fees as plain data, for the same reason.
struct Purse {
    std::optional<std::int64_t> coins;
    std::map<std::int64_t, std::int64_t> feeByBetRoom;

    std::int64_t feeOf(const Room& room) const {
        const auto found = feeByBetRoom.find(room.getB());
        return found == feeByBetRoom.end() ? 0 : found->second;
    }
    bool affords(const Room& room) const { return coins && *coins >= feeOf(room); }
};

Purse storedPurse() {
    Purse purse;
    if (const UserStats* stats = Storage::getUserStats())
        purse.coins = stats->getC();
    for (const BetRoom* betRoom : CommonGameUtils::getBetRooms(false, CommonGameUtils::friendsRooms))
        purse.feeByBetRoom.emplace(betRoom->getId(), betRoom->getE());
    return purse;
}

} // namespace

firebase::database::TransactionResult leaveRoomRecord(firebase::Variant& value, const std::string& uid) {
    using firebase::database::TransactionResult;
    // The creator closes the room, and anybody else gives back its seat; neither pays anything.
    if (!value.IsMap())
        return TransactionResult::Commit;
    const auto record = recordFrom<Room>(value);
    if (record->getS() != ROOM_OPEN)
        return TransactionResult::Abort;
    if (record->getC() == uid) {
        value = firebase::Variant();
        return TransactionResult::Commit;
    }
    const firebase::VariantMap read = record->toMap();
    for (const Seat& seat : seatTable)
        if (occupant(*record, seat) == uid)
            standUp(*record, seat);
    storeChanges(value, read, *record);
    return TransactionResult::Commit;
}

bool RealTimeMultiplayer::roomHasPlayer(const Room* record) {
    return record && isSeated(*record, signedInUid());
}

bool RealTimeMultiplayer::isRoomFull(const Room* record) {
    return record && std::ranges::none_of(seatsOf(*record),
                                          [&](const Seat& seat) { return occupant(*record, seat).empty(); });
}

bool RealTimeMultiplayer::isCurrentPlayerCreater(const Room* record) {
    return record && record->getC() == signedInUid();
}

int RealTimeMultiplayer::getEntryFees(const Room* record) {
    return record ? static_cast<int>(storedPurse().feeOf(*record)) : 0;
}

void RealTimeMultiplayer::createMatch(int seats, int betRoom) {
    setMatchShape(seats, betRoom);
    raise(&Listener::showProgressBarCallback, true);
    queryToCreateRoom(CommonGameUtils::generateRoomId(), roomIdDraws);
}

void RealTimeMultiplayer::queryToCreateRoom(const std::string& id, int drawsLeft) {
    const auto onValue = [=, this](const DataSnapshot& present) {
        freeIdWatch.stop();
        if (!present.Exists())
            createRoom(id);
        else if (drawsLeft > 1)
            queryToCreateRoom(CommonGameUtils::generateRoomId(), drawsLeft - 1);
        else
            failRoom(SEARCH_FAILED);
    };
    freeIdWatch.start(roomNode(id), onValue, [this] { failRoom(SEARCH_FAILED); });
}

void RealTimeMultiplayer::createRoom(const std::string& id) {
    raise(&Listener::onSearchStateChangedCallback, SEARCH_PREPARING);
    const std::string uid = signedInUid();
    if (uid.empty())
        return failRoom(SEARCH_FAILED);

    removeMatchFromStats();
    Storage::setPSNode("");
    Room record;
    record.setC(uid);
    record.setB(betRoomId);
    record.setN(playerCount);
    sitDown(record, seatTable[0], storedGuest(uid));
    roomId = id;
    roomNode(id).UpdateChildren(record.toMap(), onEngineThread(lifetime, [this](firebase::Error error) {
                                    if (error != firebase::Error::None)
                                        return failRoom(SEARCH_WRITE_FAILED);
                                    roomCreated = true;
                                    raise(&Listener::onRoomCreatedCallback, roomId);
                                    waitInRoom();
                                }));
}

void RealTimeMultiplayer::joinRoom(const std::string& id) {
    removeMatchListener();
    Storage::setPSNode("");
    if (!CommonGameUtils::isRoomId(id)) {
        Toast::showToast(noSuchRoom);
        return failRoom(SEARCH_FAILED);
    }
    raise(&Listener::showProgressBarCallback, true);
    roomId = id;
    SeatHandBack::getInstance()->forget(signedInUid(), roomId);
    // Every room is answered with the same request id, so an earlier room's answer must go first.
    removeMatchFromStats();
    takeSeat();
}

void RealTimeMultiplayer::takeSeat() {
    const auto join = [guest = storedGuest(signedInUid()), purse = storedPurse()](Room& record) {
        // An earlier join whose answer was lost, perhaps in an earlier run, has seated the user already.
        if (isSeated(record, guest.uid))
            return true;
        const Seat* seat = freeSeatFor(record, guest.uid);
        if (record.getS() > ROOM_OPEN || !purse.affords(record) || !seat)
            return false;
        sitDown(record, *seat, guest);
        return true;
    };
    joining = true;
    roomNode(roomId).RunTransaction(
        whileWanted(lifetime, changing<Room>(join)),
        onEngineThread(lifetime,
                       [this](const firebase::Result<DataSnapshot>& result) { onJoinResult(result); }));
}

void RealTimeMultiplayer::onJoinResult(const firebase::Result<DataSnapshot>& result) {
    // The answer was lost, and the seat may or may not be taken.
    if (result.error == firebase::Error::Disconnected)
        return takeSeat();
    joining = false;
    if (!result.value)
        return failRoom(SEARCH_FAILED);
    if (!result.value->value.IsMap()) {
        Toast::showToast(noSuchRoom);
        return failRoom(SEARCH_FAILED);
    }
    const auto record = recordFrom<Room>(result.value->value);
    if (!result.Succeeded() || !roomHasPlayer(record)) {
        Toast::showToast(storedPurse().affords(*record) ? "Room is Full" : "Not Enough coins");
        return failRoom(SEARCH_FAILED);
    }
    isInRoom = true;
    setMatchShape(static_cast<int>(record->getN()), static_cast<int>(record->getB()));
    raise(&Listener::onRoomJoinedCallback, roomId);
    raise(&Listener::onSearchStateChangedCallback, SEARCH_PREPARING);
    waitInRoom();
}

void RealTimeMultiplayer::giveUpJoin() {
    // The join may have been stored with its answer lost, and a seat that the user does not know of would
    // be charged at the start. Giving it back outlasts this client, which the menu disposes of.
    if (std::exchange(joining, false))
        SeatHandBack::getInstance()->handBack(signedInUid(), roomId);
}

void RealTimeMultiplayer::waitInRoom() {
    setRoomListener();
    Storage::setLastRequestId(0);
    listenForCommandStatus();
}

void RealTimeMultiplayer::failRoom(SearchState state) {
    raise(&Listener::onSearchStateChangedCallback, state);
    raise(&Listener::onRoomJoinedFailedCallback);
}

void RealTimeMultiplayer::setRoomListener() {
    roomWatch.start(roomNode(roomId), [this](const DataSnapshot& snapshot) {
        if (!snapshot.value.IsMap())
            return onRoomGone();
        auto record = recordFrom<Room>(snapshot.value);
        if (!isWhole(snapshot.value, *record))
            return onRoomGone();
        room = std::move(record);
        if (!roomHasPlayer(room) || !matchKey.empty())
            return;
        setMatchShape(static_cast<int>(room->getN()), static_cast<int>(room->getB()));
        raise(&Listener::onRoomUpdatedCallback, room.get());
        if (isCurrentPlayerCreater(room) && isRoomFull(room))
            postEvent(events::roomIsFull);
    });
}

void RealTimeMultiplayer::onRoomGone() {
    // A started room gives way to its match, whose answer is on its way.
    if (!matchKey.empty() || (room && room->getS() != ROOM_OPEN))
        return;
    // Its creator has closed it, or it has lapsed; unless it started in the same step.
    roomWatch.stop();
    answerNode().GetValue(onEngineThread(lifetime, [this](const firebase::Result<DataSnapshot>& answer) {
        if (matchKey.empty() && answer.Succeeded())
            onAnswer(answer.value->value);
        if (!matchKey.empty())
            return;
        roomCreated = isInRoom = false;
        Toast::showToast(noSuchRoom);
        failRoom(SEARCH_FAILED);
    }));
}

void RealTimeMultiplayer::leaveRoom() {
    roomWatch.stop();
    const auto leave = [uid = signedInUid()](firebase::Variant& value) {
        return leaveRoomRecord(value, uid);
    };
    const auto onLeft = [this](const firebase::Result<DataSnapshot>& result) {
        using firebase::Error;
        if (result.error == Error::Disconnected)
            return leaveRoom();
        const bool started = result.error == Error::Aborted;
        if (!result.Succeeded() && !started) {
            // The seat is still the user's, who stays in the room to confirm the exit again.
            leaving = false;
            setRoomListener();
            return raise(&Listener::onExitCallback, false);
        }
        roomCreated = isInRoom = false;
        // A room that had started, or was gone, has become a match that seats the user, which is left
        // as soon as its answer is taken.
        answerNode().GetValue(
            onEngineThread(lifetime, [this, started](const firebase::Result<DataSnapshot>& answer) {
                if (matchKey.empty() && answer.Succeeded())
                    onAnswer(answer.value->value);
                if (matchKey.empty() && !started)
                    raise(&Listener::onExitCallback, true);
            }));
    };
    roomNode(roomId).RunTransaction(leave, onEngineThread(lifetime, onLeft));
}

void RealTimeMultiplayer::readyChallangeMatch() {
    const auto start = [uid = signedInUid()](Room& record) {
        if (record.getS() != ROOM_OPEN || record.getP1() != uid || !isRoomFull(&record))
            return false;
        record.setS(ROOM_STARTED);
        return true;
    };
    const auto onResult = [this](const firebase::Result<DataSnapshot>& result) {
        if (result.error == firebase::Error::Disconnected)
            readyChallangeMatch();
    };
    roomNode(roomId).RunTransaction(whileWanted(lifetime, changing<Room>(start)),
                                    onEngineThread(lifetime, onResult));
}

} // namespace zimo
