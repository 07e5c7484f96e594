#pragma once

#include "server/data/Databases.h"
#include "server/matches/Queues.h"

#include <string>

namespace server {

/// Turns requests and started rooms into matches, follows them to their end, and lets old things
/// lapse. It only writes to the databases: what it does is stored with the write that caused it.
class Matchmaker {
public:
    /// Drops the requests of an earlier run, whose sockets are gone.
    Matchmaker(Databases& databases, int64_t nowMs);

    /// Reacts to a change that a device has just made.
    void onWrite(const Change& change, SocketId socket, int64_t nowMs);
    /// Reacts to a device's writing a record as it stood: a request written again from another
    /// socket, as after the device reconnected, is that socket's from now on.
    void onRewrite(const RecordId& record, SocketId socket);
    void onSocketClosed(SocketId socket);
    void fillWithComputers(const std::string& uid, int64_t nowMs);

    /// Cheap while nothing is due.
    void lapse(int64_t nowMs);
    /// For when the databases were changed behind its back: the next `lapse` looks at everything.
    void forgetDeadlines() { nextDueMs = 0; }

private:
    void startQuickMatch(const std::vector<Ticket>& queue, int64_t nowMs);
    void onRoomWrite(const Change& change, int64_t nowMs);
    void start(const NewMatch& match, int64_t nowMs);
    /// Starts the match's last day, if it runs no more.
    void noteIfEnded(const RecordId& match, int64_t nowMs);

    bool isDue(int64_t deadlineMs, int64_t nowMs);
    void endIdleMatches(int64_t nowMs);
    void deleteExpired(int64_t nowMs);

    Databases& databases;
    Queues queues;
    /// No match is idle from before this, so that a restart gives every running match its ten minutes again.
    int64_t startedMs;
    int64_t nextDueMs = 0;
};

} // namespace server
