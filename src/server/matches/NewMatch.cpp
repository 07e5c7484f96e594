/*
 * Builds the records of a new match and the answers that lead its people to it. `openMatch`
 * decides whether everybody can pay, takes the fees, fills empty seats with computers and then
 * writes the match and one answer per person. People always come before computers, so an index
 * into `people` is also the seat number, and seat 0 belongs to a person. The helpers only compose
 * values; all writing happens in `openMatch`.
 */
#include "server/matches/NewMatch.h"

#include "server/data/Accounts.h"
#include "server/data/Economy.h"
#include "server/matches/Match.h"

#include <algorithm>

namespace server {
namespace {

using Seats = std::vector<Entrant>;

// The number handed to `randomHex` for each new match key.
constexpr size_t matchKeyBytes = 10;
constexpr std::array computerNames{"Bolt", "Pixel", "Sprocket"};

/// By seat count and place. The first place takes what these leave.
constexpr int prizePercent[maxSeats + 1][maxSeats] = {{}, {}, {}, {0, 30}, {0, 30, 20}};

// A computer is known by its empty uid. There are names for three, enough for four seats with one
// person; `at` throws if more were needed.
Seats fillSeats(const NewMatch& match) {
    Seats seats = match.people;
    for (int computer = 0; std::ssize(seats) < match.seatCount; ++computer)
        seats.push_back({.name = computerNames.at(computer), .avatar = numbered("robo_avtar", computer)});
    return seats;
}

Value openPlaces(int64_t fee, int seatCount) {
    const int64_t pot = fee * seatCount;
    int64_t rest = pot;
    Value::Map winners;
    // Runs from the last place to the first, so that the first gets what is left, rounding
    // included. A fee of 5 with four seats makes a pot of 20: 0 for the fourth, 4 for the third, 6
    // for the second and 10 for the first. With a fee of 3 and three seats, 30 % of 9 rounds down
    // to 2 and the first gets 7.
    for (int place = maxSeats - 1; place >= 0; --place) {
        const int64_t prize = place == 0 ? rest : pot * prizePercent[seatCount][place] / 100;
        rest -= prize;
        winners[numbered("w", place)] = "";
        winners[numbered("c", place)] = prize;
    }
    return winners;
}

Value modeStats(const Value& stats) {
    Value::Map counts;
    for (const char* key : {"bs", "s", "p", "w"})
        counts[key] = stats[key].asInt();
    return counts;
}

/// Copies field by field, since a user may keep anything in their own node.
Value publicStats(const Databases& databases, const NewMatch& match) {
    Value::Map users{{"b", match.betRoom}, {"c", match.seatCount}};
    // Covers people only, since computers have no stats record to read.
    for (Seat seat = 0; seat < std::ssize(match.people); ++seat) {
        const Value stats = databases.get(statsOf(match.people[seat].uid));
        users[numbered("e", seat)] = stats["e"].asInt();
        users[numbered("l", seat)] = stats["l"].asInt();
        users[numbered("g", seat)] = stats["g"].asBool();
        // Text is the one kind of value copied as it stands, so it must be a string within
        // `maxTextBytes`; otherwise an empty one takes its place.
        users[numbered("v", seat)] = isShortText(stats["v"]) ? stats["v"] : "";
        users[numbered("M", seat)] = modeStats(stats["M"]);
        users[numbered("CM", seat)] = modeStats(stats["CM"]);
    }
    return users;
}

Value information(const Databases& databases, const NewMatch& match, const Seats& seats, int64_t fee) {
    Value::Map info{{"W", openPlaces(fee, match.seatCount)}, {"U", publicStats(databases, match)}};
    Value::Map entries;
    for (Seat seat = 0; seat < match.seatCount; ++seat) {
        const bool isComputer = seats[seat].uid.empty();
        info[numbered("u", seat)] = seats[seat].uid;
        // `z` names the seat that `Match::proxyOf` reports. A computer gets seat 0, which is sure
        // to be a person's; a person's own stays empty.
        entries[seatKey(seat)] = Value::Map{{"s", SeatActive},
                                            {"k", 0},
                                            {"b", isComputer ? PlayedByComputer : PlayedByPerson},
                                            {"z", isComputer ? seatKey(0) : ""}};
    }
    info["P"] = std::move(entries);
    return info;
}

Value firstMove(int seatCount, int64_t nowMs) {
    Value::Map move{{"u", seatKey(0)}, {"c", 0},   {"t", nowMs}, {"m", "-1"},
                    {"a", ""},         {"tc", -1}, {"sk", ""}};
    // All sixteen token keys are written, whatever the seat count. In a two-player match seat 1
    // starts at cells 85 to 88, and the tokens of seats 2 and 3 get -1.
    for (Seat seat = 0; seat < maxSeats; ++seat) {
        for (int token = 0; token < tokensPerSeat; ++token)
            move[tokenKey(seat, token)] = seat < seatCount ? yardCell(seat, seatCount, token) : -1;
    }
    return move;
}

// Tells one person their own seat and the names, avatars and countries of all seats, computers
// included. `r` returns the id of the person's request; it is 0 for room matches, whose entrants
// are made without one.
Value answerFor(Seat own, const RecordId& match, const Seats& seats) {
    const bool isRoom = match.db == Db::Lobby;
    Value::Map answer{
        {"m", false},          {"id", match.key},     {"w", seatKey(own)},        {"p", seats.size()},
        {"s", isRoom ? 3 : 1}, {"g", isRoom ? 1 : 0}, {"r", seats[own].requestId}};
    for (Seat seat = 0; seat < std::ssize(seats); ++seat) {
        answer[numbered("n", seat)] = seats[seat].name;
        answer[numbered("av", seat)] = seats[seat].avatar;
        answer[numbered("c", seat)] = seats[seat].country;
    }
    return answer;
}

} // namespace

RecordId openMatch(Databases& databases, const NewMatch& match, int64_t nowMs) {
    // Everybody is checked before anything is taken, so one person who cannot pay leaves all
    // balances untouched.
    const bool paid = std::ranges::all_of(
        match.people, [&](const Entrant& person) { return canPay(databases, person.uid, match.betRoom); });
    // Also sets the prizes: with a fee of 0, a cancelled match shows a pot of 0.
    const int64_t fee = paid ? entryFee(databases, match.betRoom).value_or(0) : 0;
    if (paid) {
        for (const Entrant& person : match.people) {
            const RecordId stats = statsOf(person.uid);
            databases.put(stats, {"c"}, databases.get(stats)["c"].asInt() - fee);
        }
    }

    const Seats seats = fillSeats(match);
    RecordId id{match.db, "G", randomHex(matchKeyBytes)};
    // A cancelled match is written in full and answered like any other, so its people learn of it
    // by the same path.
    databases.put(id, Value::Map{{"s", paid ? MatchStarted : MatchCancelled},
                                 {"O", information(databases, match, seats, fee)},
                                 {"M", firstMove(match.seatCount, nowMs)}});
    // Only the people's seats are answered, because a computer has no uid to address.
    for (Seat seat = 0; seat < std::ssize(match.people); ++seat)
        databases.put({Db::Lobby, "ps", seats[seat].uid}, answerFor(seat, id, seats));
    return id;
}

} // namespace server
