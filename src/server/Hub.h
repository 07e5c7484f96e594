#pragma once

#include "server/Frame.h"
#include "server/Listeners.h"
#include "server/Options.h"
#include "server/WritePlan.h"
#include "server/data/Databases.h"
#include "server/data/StoreThread.h"
#include "server/matches/Matchmaker.h"
#include "wire/Messages.h"

#include <deque>
#include <memory>
#include <set>
#include <unordered_map>

namespace server {

/// The far end of a socket.
class Peer {
public:
    /// Must not call back into the hub.
    virtual void send(const Frame& frame) = 0;

protected:
    ~Peer() = default;
};

/// The whole server but its sockets: it takes frames and hands out frames, on one thread.
///
/// A request takes effect in memory at once, but what it sends waits until every change made before
/// it is stored, so that nobody ever sees what the disk may yet refuse. `commit` hands the changes
/// to the disk as one batch; while that is written and synced, the next requests go on, and their
/// batches follow it.
class Hub {
public:
    /// `databases` is what `store` holds. Batches are stored on a thread of their own, which posts
    /// each result back through `post`; without it, `commit` stores at once.
    Hub(Databases databases, std::unique_ptr<Store> store, Clock clock, StoreThread::Post post = nullptr);

    /// Greets the peer, which must live until `close`.
    SocketId open(Peer& peer, Db db);
    /// False if the frame is junk, for which the socket is to be closed.
    bool receive(SocketId socket, std::string_view frame);
    /// The same for a frame that has been read already.
    bool receive(SocketId socket, Incoming incoming);
    void close(SocketId socket);
    bool isSignedIn(SocketId socket) const { return !sessions.at(socket).uid.empty(); }

    /// Starts storing the changes since the last batch. Once a batch is stored, what waited for it
    /// leaves. If the disk refuses it, it and every change since are undone,
    /// their writes are answered `unavailable`, and what else waited is served afresh: a listen or a
    /// sign-in that is now denied leaves no listener or signed-in user behind.
    void commit();
    /// Calls `then` once every change made so far is stored, or with false once it is undone.
    void afterStored(std::function<void(bool stored)> then);

    /// Lets lapse what is due. Every request does this first.
    void lapse() { matchmaker.lapse(clock()); }
    /// The same, for after a change that was made directly to `databases()`.
    void lapseAfresh();
    void requestComputers(const std::string& uid);

    /// Changes made here pass no rule. They are stored and published by the next commit.
    Databases& databases() { return data; }

    /// Hears of every change once it is stored, before anybody else does. Must not call back into the hub.
    std::function<void(const Change&)> onStored;

private:
    struct Session {
        SocketId id;
        Peer* peer;
        Db db;
        std::string uid;
        std::set<std::string> listens;
    };

    /// What leaves once the changes before it are stored: a write's reply, a read's answer, or a call.
    struct Held {
        uint64_t after; ///< How many changes, counted from the start, come before it.
        SocketId socket = 0;
        std::optional<wire::Reply> writeReply;
        std::optional<wire::Request> read;     ///< Served afresh if the disk refuses what came before.
        std::optional<wire::ValueEvent> event; ///< A listen's first value.
        wire::Reply reply;
        std::function<void(bool)> then;
    };

    void write(Session& session, const Incoming& incoming);
    /// The reply, and in `event` a listen's first value.
    wire::Reply serve(Session& session, const wire::Request& request, std::optional<wire::ValueEvent>& event);
    wire::Status signIn(Session& session, std::string_view token);
    wire::Status listen(Session& session, const std::string& path, const Location& node,
                        std::optional<wire::ValueEvent>& event);
    void unlisten(Session& session, std::string path);
    void unlistenAll(Session& session);
    /// Takes back what an earlier answer to the request left, now that it is answered otherwise: a
    /// refused batch may have held what granted it.
    void withdraw(Session& session, const wire::Request& request);
    void send(SocketId socket, const Frame& frame);
    uint64_t changesMade() const;
    void hold(Held held);
    void finishBatch(bool stored);
    void release(Held& held, bool stored);

    Databases data;
    StoreThread store;
    Clock clock;
    Matchmaker matchmaker;
    Listeners listeners;
    std::unordered_map<SocketId, Session> sessions;
    /// The batches handed to the disk and not yet stored, oldest first.
    std::deque<StoreThread::Batch> storing;
    /// Of the batches at the front of `storing`, how many were undone with one refused before them.
    size_t undoneAhead = 0;
    /// Changes counted from the start: all that were stored, or undone; and also those handed over.
    uint64_t changesStored = 0;
    uint64_t changesHanded = 0;
    std::deque<Held> held;
    SocketId lastSocket = 0;
};

} // namespace server
