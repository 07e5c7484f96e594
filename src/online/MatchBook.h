#pragma once

#include "app/EngineNames.h"
#include "app/Singleton.h"
#include "backend/NodeWatch.h"
#include "engine/core/Lifetime.h"
#include "records/PlayerStatus.h"
#include "records/Winners.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zimo {

class ModeStats;

/// Credits each match's prize, and counts its result, once on this device, also across restarts.
/// Engine thread only.
///
/// A seat is paid when it is placed. The first place gains at the end the prizes of places given to seats
/// that left, and is paid the difference then. A device that is not there at the end follows the match
/// until it is over; so does the next run of one that ended mid-match, whose answer it finds stored.
class MatchBook : public Singleton<MatchBook> {
public:
    /// Credits the prize of `place` (0 for none) to the signed-in user and counts a won or lost game; for
    /// a match settled before, only what the prize has grown by since. `played` is the new count of games
    /// played, if this is where the game is counted. False when the match had been settled.
    static bool settle(const std::string& matchKey, const Winners& winners, int place, int seatCount,
                       std::optional<std::int64_t> played);
    static bool isSettled(const std::string& matchKey);
    /// Writes the online statistics as `change` leaves them. The stored ones follow when the server has
    /// taken them.
    static void changeOnlineStats(const std::function<void(ModeStats&)>& change);

    /// Settles the match once it is over, for the user `uid`.
    void follow(const std::string& uid, const PlayerStatus* answer);
    /// Follows the match of the answer that an earlier run left stored.
    void settleLeftOvers();

private:
    void followNext();
    void onState(const firebase::Variant& state);
    void onWinners(const firebase::Variant& value);
    void dropFollowed();

    RefPtr<PlayerStatus> followed; ///< The match whose end is awaited.
    firebase::database::DatabaseReference matchNode;
    NodeWatch stateWatch;
    Lifetime lifetime;
};

} // namespace zimo
