/*
 * Keeps the people who wait for quick matches, as ledger tickets that hold the request's own text.
 * `enter` checks a request and writes its ticket, `tickets` parses the stored text again to
 * rebuild the list, and `queueOf` narrows that down to one user's command and bet room. A ticket
 * and its request in the command node belong together, so `withdraw` removes both. None of these
 * updates the public lists; callers run `publishLists` once their changes are done.
 */
#include "server/matches/Queues.h"

#include "server/data/Economy.h"
#include "server/matches/Match.h"

#include <algorithm>
#include <charconv>

namespace server {
namespace {

/// A request reads m~2~3~Ann~7~1~IN~405~9.
enum Field { Mark, LobbyCode, BetRoom, Name, Avatar, ServerId, Country, Version, RequestId, FieldCount };

constexpr std::string_view ticketTable = "tickets";

RecordId ticketRecord(const std::string& uid) {
    return {Db::Ledger, std::string(ticketTable), uid};
}

/// Devices write the name as the player typed it, `~` and all; no other field can hold one.
std::vector<std::string> splitFields(std::string_view text) {
    std::vector<std::string> fields(1);
    for (const char c : text) {
        if (c == '~')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    // Surplus fields can only come from the name, so they are joined to it again.
    // "m~2~3~A~nn~7~1~IN~405~9" splits into ten fields, and one round turns "A" and "nn" back into
    // "A~nn", leaving nine.
    while (fields.size() > FieldCount) {
        fields[Name] += '~' + fields[Name + 1];
        fields.erase(fields.begin() + Name + 1);
    }
    return fields;
}

std::optional<int> parseNumber(const std::string& text) {
    int number = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    // The whole text must be a number that fits an `int`. `from_chars` accepts a minus sign, hence
    // the check for negative ones.
    return result.ec == std::errc() && result.ptr == end && number >= 0 ? std::optional(number)
                                                                        : std::nullopt;
}

std::optional<Ticket> parseRequest(const RecordId& request, const Value& text) {
    const std::vector<std::string> fields = splitFields(text.asString());
    // The count must match exactly: too few fields cannot be repaired, and surplus ones are
    // already in the name, where the length limit catches them.
    if (fields.size() != FieldCount || !std::ranges::all_of(fields, isShortText))
        return std::nullopt;
    const auto betRoom = parseNumber(fields[BetRoom]);
    const auto requestId = parseNumber(fields[RequestId]);
    // Requests for three and for four seats both carry "4"; the table they were written to tells
    // them apart.
    const char* lobbyCode = seatsOfCommand(request.table) == 2 ? "2" : "4";
    if (fields[Mark] != "m" || fields[LobbyCode] != lobbyCode || !betRoom || !requestId)
        return std::nullopt;
    return Ticket{.entrant = {request.key, fields[Name], fields[Avatar], fields[Country], *requestId},
                  .command = request.table,
                  .betRoom = *betRoom};
}

} // namespace

int seatsOfCommand(std::string_view table) {
    return table == "cmd" ? 2 : table == "cmd3P" ? 3 : table == "cmd4" ? 4 : 0;
}

std::vector<Ticket> Queues::tickets() const {
    std::vector<Ticket> all;
    for (const auto& [uid, kept] : databases.table(Db::Ledger, ticketTable)) {
        const RecordId request{Db::Lobby, kept["command"].asString(), uid};
        if (auto ticket = parseRequest(request, kept["text"])) {
            ticket->sinceMs = kept["sinceMs"].asInt();
            ticket->arrival = kept["arrival"].asInt();
            ticket->socket = kept["socket"].asInt();
            all.push_back(std::move(*ticket));
        }
    }
    // Gives first come, first served, which the table's own order by uid does not.
    std::ranges::sort(all, {}, &Ticket::arrival);
    return all;
}

std::vector<Ticket> Queues::queueOf(const std::string& uid) {
    std::vector<Ticket> waiting;
    // This walks a list of its own, so tickets can be withdrawn on the way. Everybody who cannot
    // pay is dropped, in other queues too, which is why the lists may need publishing even if this
    // user's queue comes back empty.
    for (Ticket& ticket : tickets()) {
        if (canPay(databases, ticket.entrant.uid, ticket.betRoom))
            waiting.push_back(std::move(ticket));
        else
            withdraw(ticket.entrant.uid);
    }
    const auto own = std::ranges::find(waiting, uid, [](const Ticket& ticket) { return ticket.entrant.uid; });
    if (own == waiting.end())
        return {};
    // The lambda holds a copy of the user's ticket, because `erase_if` moves elements about while
    // it runs, and the iterator could then point at another ticket.
    std::erase_if(waiting, [own = *own](const Ticket& ticket) {
        return ticket.command != own.command || ticket.betRoom != own.betRoom;
    });
    return waiting;
}

void Queues::enter(const RecordId& request, SocketId socket, int64_t nowMs) {
    const std::string& uid = request.key;
    const Value text = databases.get(request);
    // Tells whether the old ticket belongs to this same command node. The device's write has then
    // already replaced the old request's text there.
    const bool waitsHere = databases.get(ticketRecord(uid))["command"] == request.table;
    const auto ticket = parseRequest(request, text);
    if (!ticket || !canPay(databases, uid, ticket->betRoom)) {
        databases.put(request, Value());
        // Here the old ticket's request is the one just deleted, so the ticket must go too. A
        // ticket for another command still has its request and stays.
        if (waitsHere)
            withdraw(uid);
        return;
    }
    // Withdrawing deletes the request that the ticket names. For a ticket of this same node that
    // would be the new request itself, so there the ticket is simply overwritten below.
    if (!waitsHere)
        withdraw(uid);
    // A repeated request gets a new arrival number and time, so it goes to the end of its queue
    // and its life starts again.
    databases.put(ticketRecord(uid), Value::Map{{"command", request.table},
                                                {"text", text},
                                                {"sinceMs", nowMs},
                                                {"arrival", ++arrivals},
                                                {"socket", socket}});
}

void Queues::moveTo(const RecordId& request, SocketId socket) {
    const RecordId ticket = ticketRecord(request.key);
    const Value kept = databases.get(ticket);
    // Only the socket changes; place in the queue and age stay. Nothing is written if the socket
    // is already the right one.
    if (kept["command"] == request.table && kept["socket"].asInt() != socket)
        databases.put(ticket, kept.with(Path{"socket"}, Value(socket)));
}

void Queues::withdraw(const std::string& uid) {
    // The ticket is read before it is deleted, since only it tells which command node holds the
    // request.
    const Value kept = databases.get(ticketRecord(uid));
    databases.put({Db::Lobby, kept["command"].asString(), uid}, Value());
    databases.put(ticketRecord(uid), Value());
}

void Queues::publishLists() {
    std::map<std::string, Value::Map> lists;
    for (const Ticket& ticket : tickets()) {
        if (seatsOfCommand(ticket.command) > 2) {
            Value::Map& list = lists["r" + std::to_string(ticket.betRoom)];
            // The keys run "uid", "uid1", "uid2" in order of arrival. Queues for three and four
            // seats share the list of their bet room.
            list.emplace(list.empty() ? "uid" : "uid" + std::to_string(list.size()), ticket.entrant.uid);
        }
    }
    const Value betRooms = databases.get({Db::Main, "Rm", ""});
    // Goes through the bet rooms rather than the lists found, so that a room whose last person has
    // left gets an empty list instead of keeping the old one. The key "r3" leads to "M_4_3".
    for (const auto& [key, fee] : betRooms.asMap())
        databases.put({Db::Lobby, "M_4_" + key.substr(1), ""}, wire::stored(lists[key], 0));
}

} // namespace server
