#pragma once

#include "soak/Person.h"

#include <deque>

namespace soak {

/// Holds the game to what each seated person is owed. The table's own audit judges the moves and compares
/// the boards.
///
/// Always: a wallet changes only by one fee for each match that seats its user, at most one for each time
/// they asked, and by the prize of their place, once; no game and no win is counted twice.
///
/// While a device has been connected for a few seconds: it shows its match up to the last move with nothing
/// over the board, the match moves on, a prize that is due is credited, and a match that is over shows the
/// server's ranking and is counted in the statistics.
///
/// Devices credit their own prizes, and none returns to a match. So this second part ends for a person who
/// confirms the exit, whose device is killed, or who is told that the search failed or is back in the menu
/// before the match was heard of; a seat in a room stays taken when its guest has gone.
class Ledger {
public:
    Ledger(Run& run, std::deque<Person>& people);

    /// Once after each step.
    void check();
    /// When all has come to rest.
    void close();
    bool owesNothing() const;
    bool areMatchesOver() const;

private:
    /// One person's seat in one match.
    struct Stake {
        Person& person;
        std::string matchKey;
        std::string seat;
        std::int64_t sinceMs;
        int place = 0;
        std::int64_t placedMs = 0;
        std::int64_t overMs = 0;
        std::int64_t prize = 0; ///< What the place has been owed so far.
        std::int64_t unpaidPrize = 0;
        bool shownMatch = false;
        bool shownResult = false;
        enum { Open, Settled, Forfeited } state = Open;
    };

    void onMatchChange(const server::Change& change);
    void onRoomChange(const server::Change& change);
    void onStatsChange(Person& person, const server::Change& change);
    void forfeit(Stake& stake, std::string_view reason);
    void follow(Stake& stake);
    void checkPlay(const Stake& stake);
    void settle(Stake& stake);
    /// For how long the stake's device has been connected, counted from `timeMs` at the earliest.
    std::int64_t connectedMs(const Stake& stake, std::int64_t timeMs) const;
    int countStakes(const Person& person, const std::function<bool(const Stake&)>& counts) const;
    void fail(const Stake& stake, std::string_view what);

    Run& run;
    std::deque<Person>& people;
    std::deque<Stake> stakes;
    std::map<std::string, int> feesByUid;
    /// The number of the ask with which each last took a seat in a room.
    std::map<std::string, int> roomAskByUid;
};

} // namespace soak
