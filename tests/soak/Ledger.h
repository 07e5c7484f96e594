#pragma once

#include "soak/Person.h"

#include <deque>

namespace soak {

/// Holds the game to what each seated person is owed. The table's own audit judges the moves, the dates of
/// the moves and the claims of seats, and compares the boards.
///
/// Always: a wallet changes only by one fee for each match that seats its user, at most one for each time
/// they asked, by the prize of their place, once, and by each reward that they were drawn, once; no game
/// and no win is counted twice. A seat that left wins nothing, and its share goes to the first place. At
/// rest and at the end, every wallet holds its start, less the fees, plus the prizes and rewards paid.
///
/// While a device has been connected for a few seconds: it shows its match up to the last move with nothing
/// over the board, the match moves on, a prize that is due is credited, and a match that is over shows the
/// server's ranking and is counted in the statistics; a reward whose claim it has shown as sent is credited.
///
/// A device that is killed in its match and started again is paid its place once the match is over, unless
/// it never heard of that match; one killed after it sent a claim is paid the reward once it is back. The
/// rest of the second part ends for a person who confirms the exit, whose device is killed, or who is told
/// that the search failed or is back in the menu before the match was heard of. A guest who leaves a room
/// gives its seat back, and so is seated only if the room started first.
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
        /// What the place has been owed so far: the first place gains the shares of seats that left.
        std::int64_t prize = 0;
        std::int64_t unpaidPrize = 0;
        bool shownMatch = false;
        bool shownResult = false;
        /// Its device was killed in it, and is to be paid once the match is over.
        bool fromAfar = false;
        /// Since when the device started again has been past its splash screen; 0 while it is not.
        std::int64_t backMs = 0;
        enum { Open, Settled, Forfeited } state = Open;
    };

    void onMatchChange(const server::Change& change);
    void onRoomChange(const server::Change& change);
    void onStatsChange(Person& person, const server::Change& change);
    void forfeit(Stake& stake, std::string_view reason);
    void follow(Stake& stake);
    void checkPlay(const Stake& stake);
    void settle(Stake& stake);
    void settleFromAfar(Stake& stake);
    void checkRewards(Person& person);
    /// Whether the person has nothing under way, and so the wallet must add up.
    bool isAtRest(const Person& person) const;
    void checkWallet(Person& person, bool atClose);
    bool payReward(Person& person, std::int64_t gain);
    /// For how long the stake's device has been connected, counted from `timeMs` at the earliest.
    std::int64_t connectedMs(const Stake& stake, std::int64_t timeMs) const;
    /// Whether no later match has seated the stake's person.
    bool isNewest(const Stake& stake) const;
    int countStakes(const Person& person, const std::function<bool(const Stake&)>& counts) const;
    void fail(const Stake& stake, std::string_view what);

    Run& run;
    std::deque<Person>& people;
    std::deque<Stake> stakes;
    std::map<std::string, int> feesByUid;
    /// Prizes and rewards by uid, as credited.
    std::map<std::string, std::int64_t> creditsByUid;
    std::map<std::string, std::int64_t> walletCheckedMsByUid;
    std::map<std::string, std::int64_t> coinsSeenByUid;
};

} // namespace soak
