#include "online/SeatHandBack.h"

#include "app/Constants.h"
#include "backend/FireBaseAuth.h"
#include "firebase/App.h"
#include "ui/Storage.h"
#include "ui/StringUtil.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zimo {

namespace {

// One line a seat: the uid, a tab and the room's id; neither holds either.
using Seat = std::pair<std::string, std::string>;

std::vector<Seat> storedSeats() {
    std::vector<Seat> seats;
    for (const std::string& line : StringUtil::splitString(Storage::getSeatsToHandBack(), "\n"))
        if (const auto tab = line.find('\t'); tab != std::string::npos)
            seats.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    return seats;
}

void storeSeats(const std::vector<Seat>& seats) {
    std::string text;
    for (const auto& [uid, roomId] : seats)
        text.append(uid).append("\t").append(roomId).append("\n");
    Storage::setSeatsToHandBack(text);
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
