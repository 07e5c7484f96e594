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
/// A run that ends mid-match leaves its answer stored. The next run follows that match to its end, reads
/// its winners and settles the place that the server gave the seat.
class MatchBook : public Singleton<MatchBook> {
public:
    /// Credits the prize of `place` (0 for none) to the signed-in user and counts a won or lost game,
    /// unless this match has been settled before. `played` is the new count of games played, if the game
    /// is to be counted as played here. False when the match had been settled.
    static bool settle(const std::string& matchKey, const Winners& winners, int place, int seatCount,
                       std::optional<std::int64_t> played);
    static bool isSettled(const std::string& matchKey);
    /// Writes the online statistics as `change` leaves them. The stored ones follow when the server has
    /// taken them.
    static void changeOnlineStats(const std::function<void(ModeStats&)>& change);

    /// Takes over the answer that an earlier run left stored, and settles each such match once it is over.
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
