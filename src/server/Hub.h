#pragma once

#include "server/Listeners.h"
#include "server/Options.h"
#include "server/data/Databases.h"
#include "server/data/Store.h"
#include "server/matches/Matchmaker.h"
#include "wire/Messages.h"

#include <memory>
#include <set>
#include <unordered_map>

namespace server {

/// The far end of a socket.
class Peer {
public:
    /// Must not call back into the hub.
    virtual void send(std::string_view frame) = 0;

protected:
    ~Peer() = default;
};

/// The whole server but its sockets: it takes frames and hands out frames, on one thread.
///
/// A write changes the databases in memory at once, but its events and its reply wait for `commit`,
/// which stores many writes together. Every other request commits first, so that nobody ever sees
/// what the disk may yet refuse.
class Hub {
public:
    /// `databases` is what `store` holds.
    Hub(Databases databases, std::unique_ptr<Store> store, Clock clock);

    /// Greets the peer, which must live until `close`.
    SocketId open(Peer& peer, Db db);
    /// False if the frame is junk, for which the socket is to be closed.
    bool receive(SocketId socket, std::string_view frame);
    void close(SocketId socket);
    bool isSignedIn(SocketId socket) const { return !sessions.at(socket).uid.empty(); }

    /// Stores the changes since the last commit and sends what waited for that. If the disk refuses,
    /// undoes them and returns false.
    bool commit();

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

    struct HeldReply {
        SocketId socket;
        wire::Reply reply;
        size_t changesBefore; ///< How much of the journal is published before it.
    };

    void write(Session& session, const wire::Request& request);
    wire::Reply serve(Session& session, const wire::Request& request);
    wire::Status signIn(Session& session, std::string_view token);
    wire::Status listen(Session& session, const std::string& path, const Location& node);
    void unlisten(Session& session, std::string path);
    void unlistenAll(Session& session);
    void send(SocketId socket, const std::string& frame);

    Databases data;
    std::unique_ptr<Store> store;
    Clock clock;
    Matchmaker matchmaker;
    Listeners listeners;
    std::unordered_map<SocketId, Session> sessions;
    std::vector<HeldReply> heldReplies;
    SocketId lastSocket = 0;
};

} // namespace server
