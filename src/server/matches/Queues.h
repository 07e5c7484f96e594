#pragma once

#include "server/data/Databases.h"
#include "server/matches/NewMatch.h"

#include <optional>
#include <string>
#include <vector>

namespace server {

using SocketId = int64_t;

/// The seats of the matches that a command node asks for; 0 if the table is no command node.
int seatsOfCommand(std::string_view table);

struct Ticket {
    Entrant entrant;
    std::string command;
    int64_t betRoom = 0;
    int64_t sinceMs = 0;
    int64_t arrival = 0;
    SocketId socket = 0;
};

/// Who waits for a quick match. The tickets are kept in the ledger, so that a refused write undoes
/// them with all else. A full queue empties at once, so there are never more than a few dozen.
class Queues {
public:
    explicit Queues(Databases& databases) : databases(databases) {}

    /// In order of arrival.
    std::vector<Ticket> tickets() const;
    /// Those in the same queue as the user, if the user waits. Whoever can no longer pay is dropped.
    std::vector<Ticket> queueOf(const std::string& uid);

    /// Follows a change of a command node, which ends the user's earlier request. A new one that is
    /// malformed or cannot be paid for is deleted.
    void enter(const RecordId& request, SocketId socket, int64_t nowMs);
    /// Lets the user's request in that command node lapse with `socket` rather than the one that wrote it.
    void moveTo(const RecordId& request, SocketId socket);
    /// Deletes the user's request, if there is one.
    void withdraw(const std::string& uid);

    /// Brings the `M_4_…` lists up to date.
    void publishLists();

private:
    Databases& databases;
    int64_t arrivals = 0;
};

} // namespace server
