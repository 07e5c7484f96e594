#include "online/SeatHandBack.h"

#include "app/Constants.h"
#include "firebase/App.h"

namespace zimo {

void SeatHandBack::handBack(const std::string& uid, const std::string& roomId) {
    using firebase::database::Database;
    Database* lobby = Database::GetLobbyInstance(firebase::App::GetInstance());
    if (uid.empty() || roomId.empty() || !lobby)
        return;
    // The lobby may have been closed after a match meanwhile.
    lobby->GoOnline();
    const auto onDone = [this, uid,
                         roomId](const firebase::Result<firebase::database::DataSnapshot>& result) {
        // Without an answer the seat may still be taken; the write goes again once the line is back.
        if (result.error == firebase::Error::Disconnected)
            handBack(uid, roomId);
    };
    lobby->GetReference()
        .Child(nodes::rooms)
        .Child(roomId)
        .RunTransaction([uid](firebase::Variant& value) { return leaveRoomRecord(value, uid); },
                        onEngineThread(lifetime, onDone));
}

} // namespace zimo
