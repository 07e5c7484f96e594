#include "soak/Ledger.h"

#include "soak/Faults.h"

#include "wire/Json.h"

#include <algorithm>

#include <fmt/core.h>

namespace soak {

using test::Glance;
using test::MatchAudit;
using test::Table;

namespace {

/// The longest pause between two attempts to reconnect, and the round trips back into the match.
constexpr int catchUpMs = 14'000;
/// A credit whose answer was lost is looked up in the wallet, and then sent again.
constexpr int creditLagMs = 5'000;
/// From a move's arrival at the server until every device has had a frame with it.
constexpr int moveLagMs = 3'000;
/// Catching up, a whole wait for a silent seat, one repeated time-out, a roll and a move, and a seat taken
/// back over the slowest line, whose device then holds the turn until the seat is claimed again.
constexpr int stallMs = catchUpMs + 32'000 + 10'000 + 8'000 + slowestLineMs;

} // namespace

Ledger::Ledger(Run& soakRun, std::deque<Person>& everybody) : run(soakRun), people(everybody) {
    run.table.onChange = [this](const server::Change& change) {
        const auto owner = std::ranges::find(people, change.record.key, &Person::uid);
        if (change.record.table == "G")
            onMatchChange(change);
        else if (change.record.table == "R")
            onRoomChange(change);
        else if (change.record.table == "S" && owner != people.end())
            onStatsChange(*owner, change);
    };
}

void Ledger::onMatchChange(const server::Change& change) {
    const MatchAudit& match = *run.table.auditOf(change.record.key);
    for (const auto& [seat, entry] : match.match()["O"]["P"].asMap()) {
        if (entry != change.before["O"]["P"][seat])
            run.tell(fmt::format("{} is {}", seat, wire::toJson(entry)));
        const auto person = std::ranges::find(people, match.uidOf(seat), &Person::uid);
        if (change.before.isNull() && person != people.end()) {
            stakes.push_back({*person, match.key, seat, run.nowMs()});
            if (++person->seatsTaken > person->asks)
                fail(stakes.back(), "is seated more often than it has asked");
            // A guest who has left a room gave its seat back, unless the room started first.
            if (change.record.db == server::Db::Lobby && person->hasLeftRoom && !person->hasWalkedAway)
                fail(stakes.back(), "is seated in a room that it has left");
        }
    }
    if (match.isOver()) {
        run.tell("a match is over");
        run.count("matches");
        run.count("matches played to the last token", match.seatToMove().empty());
        run.count("moves", match.moveCount());
    }

    for (Stake& stake : stakes) {
        if (stake.matchKey != match.key)
            continue;
        if (match.isOver())
            stake.overMs = run.nowMs();
        if (stake.place == 0 && (stake.place = match.placeOf(stake.seat)) > 0)
            run.count("prizes won", Table::prizeOf(stake.place, match) > 0);
        if (const std::int64_t prize = stake.place > 0 ? Table::prizeOf(stake.place, match) : 0;
            prize > stake.prize) {
            run.count("prizes grown by the shares of seats that left", stake.prize > 0);
            stake.placedMs = run.nowMs();
            stake.unpaidPrize += prize - stake.prize;
            stake.prize = prize;
        }
    }
}

void Ledger::onRoomChange(const server::Change& change) {
    for (const char* seat : {"p1", "p2", "p3", "p4"}) {
        const auto person = std::ranges::find(people, change.after[seat].asString(), &Person::uid);
        if (person == people.end() || change.before[seat] == person->uid)
            continue;
        person->hasLeftRoom = false;
        if (!change.before.isNull() && person->device.glance().screen != Glance::Game)
            run.fail(fmt::format("device {} takes a seat in a room that it has given up", person->index));
    }
}

void Ledger::onStatsChange(Person& person, const server::Change& change) {
    const std::int64_t gain = change.after["c"].asInt() - change.before["c"].asInt();
    coinsSeenByUid[person.uid] = change.after["c"].asInt();
    if (gain != 0)
        run.tell(fmt::format("the wallet of device {} changes by {}", person.index, gain));
    // The first place may be paid what it was owed before the end added to it, and the rest then.
    const auto owed = [&](const Stake& stake) {
        return &stake.person == &person &&
               (stake.unpaidPrize == gain || (stake.place == 1 && gain > 0 && gain < stake.unpaidPrize));
    };
    // A prize of a match that the person has given up can stand unpaid for ever, so it comes last.
    auto won = std::ranges::find_if(
        stakes, [&](const Stake& stake) { return owed(stake) && stake.state != Stake::Forfeited; });
    if (won == stakes.end())
        won = std::ranges::find_if(stakes, owed);
    if (gain == -Table::entryFee) {
        ++feesByUid[person.uid];
        run.count("fees taken");
    } else if (gain > 0 && payReward(person, gain)) {
        run.count("rewards credited");
    } else if (gain != 0 && won != stakes.end()) {
        won->unpaidPrize -= gain;
        creditsByUid[person.uid] += gain;
        run.count("prizes credited");
    } else if (gain != 0) {
        run.fail(fmt::format("the wallet of device {} changes by {}", person.index, gain));
    }

    const wire::Value& counted = change.after["M"];
    if (counted["p"].asInt() > person.seatsTaken ||
        counted["w"].asInt() > countStakes(person, [](const Stake& stake) { return stake.place == 1; }))
        run.fail(fmt::format("device {} counts too much: {}", person.index, wire::toJson(counted)));
}

bool Ledger::payReward(Person& person, std::int64_t gain) {
    const auto isOwed = [&](bool claimed) {
        return [=](const Person::Claim& each) {
            return !each.credited && each.amount == gain && each.mustBePaid == claimed;
        };
    };
    // Claims that have been sent land in order. A prize that was drawn but perhaps never claimed, as its
    // wheel was closed, comes last, and of those the newest, which may be the one that its device is
    // about to show as sent.
    Person::Claim* claim = nullptr;
    if (const auto sent = std::ranges::find_if(person.claims, isOwed(true)); sent != person.claims.end())
        claim = &*sent;
    else if (const auto drawn = std::find_if(person.claims.rbegin(), person.claims.rend(), isOwed(false));
             drawn != person.claims.rend())
        claim = &*drawn;
    if (!claim)
        return false;
    claim->credited = true;
    creditsByUid[person.uid] += gain;
    return true;
}

void Ledger::check() {
    for (Person& person : people) {
        if (feesByUid[person.uid] != person.seatsTaken)
            run.fail(fmt::format("device {} has paid {} fees for {} matches", person.index,
                                 feesByUid[person.uid], person.seatsTaken));
        checkRewards(person);
    }
    for (Stake& stake : stakes)
        if (stake.state == Stake::Open)
            follow(stake);
    for (Person& person : people)
        if (isAtRest(person) && run.nowMs() - walletCheckedMsByUid[person.uid] > catchUpMs)
            checkWallet(person, false);
}

void Ledger::checkRewards(Person& person) {
    for (Person::Claim& claim : person.claims) {
        if (claim.credited)
            continue;
        // A claim that has been sent is kept on the device until it lands, and so is lost only with it.
        claim.mayBeLost |= !person.device.isRunning() && !person.comesBack;
        const std::int64_t sinceMs = std::max(claim.sinceMs, person.connectedSinceMs());
        if (claim.mustBePaid && !claim.mayBeLost && run.nowMs() - sinceMs > catchUpMs + creditLagMs)
            run.fail(fmt::format("device {} has not been paid its reward of {}", person.index, claim.amount));
    }
}

bool Ledger::isAtRest(const Person& person) const {
    const test::Device& device = person.device;
    return device.isRunning() && device.glance().screen == Glance::Home && run.table.isServerUp() &&
           run.nowMs() - person.connectedSinceMs() > catchUpMs &&
           countStakes(person, [](const Stake& stake) { return stake.state == Stake::Open; }) == 0;
}

/// To the coin: the start, less a fee for each match that seated the user, plus what was credited. At rest,
/// the wallet as the server stored it at the last step, since it may store another write meanwhile.
void Ledger::checkWallet(Person& person, bool atClose) {
    walletCheckedMsByUid[person.uid] = run.nowMs();
    run.count(atClose ? "wallets checked at the end" : "wallets checked at rest");
    // A wallet that has not changed since the start holds what a new account has.
    const auto seen = coinsSeenByUid.try_emplace(person.uid, Table::startingCoins).first;
    const std::int64_t held =
        atClose ? run.table.server.read(server::Db::Main, "S/" + person.uid)["c"].asInt() : seen->second;
    const std::int64_t owed =
        Table::startingCoins - Table::entryFee * person.seatsTaken + creditsByUid[person.uid];
    if (held != owed)
        run.fail(fmt::format("device {} holds {} coins, where its books say {}", person.index, held, owed));
}

void Ledger::close() {
    for (Person& person : people) {
        checkWallet(person, true);
        if (person.device.isRunning() &&
            person.device.look()["stats"]["c"] != run.table.statsOf(person.device)["c"])
            run.fail(fmt::format("device {} shows other coins than the server holds", person.index));
    }
}

void Ledger::forfeit(Stake& stake, std::string_view reason) {
    stake.state = Stake::Forfeited;
    run.count(fmt::format("seats given up: {}", reason));
}

void Ledger::follow(Stake& stake) {
    test::Device& device = stake.person.device;
    const Glance& seen = device.glance();
    stake.shownMatch |= seen.matchKey == stake.matchKey;
    stake.shownResult |= stake.shownMatch && seen.screen == Glance::Result;
    const bool gone = !stake.shownResult && seen.screen != Glance::Game;
    // Told that its search has failed, a person is as good as back in the menu.
    const bool toldSearchFailed = stake.person.isToldSearchFailed();

    if (!device.isRunning()) {
        // A device that had the answer of its match keeps it, and settles the match when it comes back.
        if (!stake.shownMatch)
            return forfeit(stake, "match never heard of");
        stake.fromAfar = true;
        if (!stake.person.comesBack)
            forfeit(stake, "device killed");
        return;
    }
    if (stake.fromAfar)
        return settleFromAfar(stake);
    if (!stake.shownResult && stake.person.hasWalkedAway)
        return forfeit(stake, "player left");
    if ((gone || toldSearchFailed) && !stake.shownMatch)
        return forfeit(stake, "match never heard of");
    if (gone)
        return fail(stake, "has dropped out of its match");
    if (stake.unpaidPrize > 0 && connectedMs(stake, stake.placedMs) > catchUpMs + creditLagMs)
        return fail(stake, "has not credited its prize");

    // A screen that could not read the result in time says so, and shows no ranking. A result shown is
    // that of the newest match: the device leaves a result before it searches again, while an older
    // match stays open until its device has had a good line for long enough.
    if (seen.screen == Glance::Result && isNewest(stake) && run.table.isServerUp() && device.shows("HOME") &&
        (device.showsPicture("winner.png") || device.showsPicture("loser.png") ||
         connectedMs(stake, 0) > run.nowMs() - stake.overMs))
        run.table.expectRanking(stake.person.index, *run.table.auditOf(stake.matchKey));

    if (stake.overMs == 0)
        checkPlay(stake);
    else if (connectedMs(stake, stake.overMs) > catchUpMs)
        settle(stake);
}

void Ledger::checkPlay(const Stake& stake) {
    const Glance& seen = stake.person.device.glance();
    const MatchAudit& match = *run.table.auditOf(stake.matchKey);
    if (connectedMs(stake, stake.sinceMs) <= catchUpMs)
        return;
    if (seen.matchKey != stake.matchKey || seen.moveCount < match.moveCountAt(run.nowMs() - moveLagMs))
        fail(stake, fmt::format("has fallen behind, at move {}", seen.moveCount));
    else if (seen.covered)
        fail(stake, "has a loader or a strip left over the board");
    else if (connectedMs(stake, match.match()["M"]["t"].asInt()) > stallMs)
        fail(stake, "is connected to a match that has stalled");
}

void Ledger::settle(Stake& stake) {
    stake.state = Stake::Settled;
    run.count("seats settled");
    if (!stake.shownResult)
        return fail(stake, "does not show the result");

    Person& person = stake.person;
    const wire::Value stats = run.table.statsOf(person.device);
    const auto counted = [](const Stake& s) { return s.state == Stake::Settled && !s.fromAfar; };
    const int games = countStakes(person, counted);
    const int wins = countStakes(person, [&](const Stake& s) { return counted(s) && s.place == 1; });
    if (stats["M"]["p"].asInt() < games || stats["M"]["w"].asInt() < wins)
        fail(stake, "counts too little: " + wire::toJson(stats));
}

void Ledger::settleFromAfar(Stake& stake) {
    // A device started again has to be let in, by a person who may be silent, and to find the match's end,
    // before it can credit.
    if (stake.person.device.glance().screen == Glance::Splash)
        stake.backMs = 0;
    else if (stake.backMs == 0)
        stake.backMs = run.nowMs();
    if (stake.overMs == 0 || stake.backMs == 0 ||
        connectedMs(stake, std::max(stake.overMs, stake.backMs)) <= catchUpMs + creditLagMs)
        return;
    if (stake.unpaidPrize > 0)
        return fail(stake, "has not credited its prize since it came back");
    stake.state = Stake::Settled;
    run.count("seats settled by a device that came back");
}

std::int64_t Ledger::connectedMs(const Stake& stake, std::int64_t timeMs) const {
    return run.nowMs() - std::max(stake.person.connectedSinceMs(), timeMs);
}

bool Ledger::isNewest(const Stake& stake) const {
    const auto newest = std::ranges::find(stakes.rbegin(), stakes.rend(), &stake.person,
                                          [](const Stake& each) { return &each.person; });
    return &*newest == &stake;
}

int Ledger::countStakes(const Person& person, const std::function<bool(const Stake&)>& counts) const {
    return static_cast<int>(std::ranges::count_if(
        stakes, [&](const Stake& stake) { return &stake.person == &person && counts(stake); }));
}

bool Ledger::owesNothing() const {
    // A device that is down until its match is over is owed its prize only once it is back.
    return std::ranges::none_of(stakes, [](const Stake& stake) {
        return stake.state == Stake::Open && (stake.person.device.isRunning() || !stake.fromAfar);
    });
}

bool Ledger::areMatchesOver() const {
    return std::ranges::count(stakes, 0, &Stake::overMs) == 0;
}

void Ledger::fail(const Stake& stake, std::string_view what) {
    std::string shown;
    for (const std::string& text : stake.person.device.texts())
        shown += fmt::format(" [{}]", text);
    run.fail(fmt::format("device {} ({}) {}\nIt shows:{}\nThe match: {}", stake.person.index, stake.seat,
                         what, shown, wire::toJson(run.table.auditOf(stake.matchKey)->match())));
}

} // namespace soak
