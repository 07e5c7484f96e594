#include "online/SeatHandBack.h"

#include "app/Constants.h"
#include "backend/FireBaseAuth.h"
#include "firebase/App.h"
#include "ui/RecordLines.h"
#include "ui/Storage.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zimo {

namespace {

using Seat = std::pair<std::string, std::string>;
/// One line a seat: the uid and the room's id, neither of which holds a tab.
constexpr RecordLines seatLines{2};

std::vector<Seat> storedSeats() {
    std::vector<Seat> seats;
    for (const RecordLines::Record& fields : seatLines.read(Storage::getSeatsToHandBack()))
        seats.emplace_back(fields[0], fields[1]);
    return seats;
}

void storeSeats(const std::vector<Seat>& seats) {
    std::vector<RecordLines::Record> lines;
    for (const auto& [uid, roomId] : seats)
        lines.push_back({uid, roomId});
    Storage::setSeatsToHandBack(seatLines.write(lines));
}

} // namespace

void SeatHandBack::handBack(const std::string& uid, const std::string& roomId) {
    if (uid.empty() || roomId.empty())
        return;
    std::vector<Seat> seats = storedSeats();
    if (std::ranges::find(seats, Seat{uid, roomId}) == seats.end()) {
        seats.emplace_back(uid, roomId);
        storeSeats(seats);
        Storage::flushAndWait();
    }
    send(uid, roomId);
}

void SeatHandBack::handBackLeftOvers() {
    const std::string uid = FireBaseAuth::getInstance()->getCurrentUserId();
    if (uid.empty() || std::exchange(leftOversSent, true))
        return;
    for (const auto& [owner, roomId] : storedSeats())
        if (owner == uid)
            send(owner, roomId);
}

void SeatHandBack::forget(const std::string& uid, const std::string& roomId) {
    std::vector<Seat> seats = storedSeats();
    if (std::erase(seats, Seat{uid, roomId}) > 0)
        storeSeats(seats);
}

void SeatHandBack::send(const std::string& uid, const std::string& roomId) {
    // A seat taken again since is the user's own once more.
    if (const std::vector<Seat> seats = storedSeats();
        std::ranges::find(seats, Seat{uid, roomId}) == seats.end())
        return;
    using firebase::database::Database;
    Database* lobby = Database::GetLobbyInstance(firebase::App::GetInstance());
    if (!lobby)
        return;
    // The lobby may have been closed after a match meanwhile.
    lobby->GoOnline();
    const auto onDone = [this, uid,
                         roomId](const firebase::Result<firebase::database::DataSnapshot>& result) {
        // Without an answer the seat may still be taken; the write goes again once the line is back.
        if (result.error == firebase::Error::Disconnected)
            return send(uid, roomId);
        // Refused, as when the user has changed meanwhile: the next run tries again.
        if (result.error != firebase::Error::None && result.error != firebase::Error::Aborted)
            return;
        forget(uid, roomId);
    };
    lobby->GetReference()
        .Child(nodes::rooms)
        .Child(roomId)
        .RunTransaction([uid](firebase::Variant& value) { return leaveRoomRecord(value, uid); },
                        onEngineThread(lifetime, onDone));
}

} // namespace zimo
