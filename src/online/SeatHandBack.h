#pragma once

#include "app/EngineNames.h"
#include "app/Singleton.h"
#include "engine/core/Lifetime.h"
#include "firebase/Database.h"

#include <string>

namespace zimo {

/// Gives back the room seat of `uid`: a room the user created is closed, any other seat of the user's is
/// freed. A room that has started is left as it is (aborts); a room that is gone needs nothing.
firebase::database::TransactionResult leaveRoomRecord(firebase::Variant& value, const std::string& uid);

/// Empties the seats that joins given up by the user may have left taken, in rooms that are still open.
/// A join whose answer was lost may have been stored, and the device, back in the menu, would otherwise
/// hold a seat it does not know of, and pay for the room's match. Each is kept on disk until the lobby has
/// answered it, so that it outlasts the run too. Engine thread only.
class SeatHandBack : public Singleton<SeatHandBack> {
public:
    /// Frees the seat of `uid` in the room `roomId`, if the room holds one, as soon as the lobby answers.
    void handBack(const std::string& uid, const std::string& roomId);
    /// Sends again those of the signed-in user that an earlier run left unanswered.
    void handBackLeftOvers();
    /// Gives up handing back the seat of `uid` in `roomId`, which the user is taking again.
    void forget(const std::string& uid, const std::string& roomId);

private:
    void send(const std::string& uid, const std::string& roomId);

    Lifetime lifetime;
    bool leftOversSent = false;
};

} // namespace zimo
