/*
 * Runs requests against the in-memory databases and holds back what they send until the changes
 * before it are stored. Each held item notes how many changes had been made by then, and
 * finishBatch compares that with the count stored to publish events and release items in order.
 * When a batch is refused, the whole queue is released as failed, and the reads in it are served
 * again.
 */
#include "server/Hub.h"

#include "server/data/Accounts.h"
#include "server/data/Economy.h"
#include "server/rules/Access.h"

#include <algorithm>

namespace server {

using wire::Op;
using wire::Status;

Hub::Hub(Databases databases, std::unique_ptr<Store> store, Clock clock, StoreThread::Post post)
    : data(std::move(databases)), store(std::move(store), std::move(post)), clock(std::move(clock)),
      matchmaker(data, this->clock()) {
    fillDefaultSettings(data);
}

SocketId Hub::open(Peer& peer, Db db) {
    const SocketId id = ++lastSocket;
    sessions.emplace(id, Session{id, &peer, db, "", {}});
    peer.send(Frame(wire::encode(wire::Hello{.timeMs = clock()})));
    return id;
}

bool Hub::receive(SocketId socket, std::string_view frame) {
    return receive(socket, readRequest(frame));
}

bool Hub::receive(SocketId socket, Incoming incoming) {
    Session& session = sessions.at(socket);
    lapse();
    const std::optional<wire::Request>& request = incoming.request;
    // A write from a socket that has not signed in goes on to serve, which denies it.
    if (request && isWrite(*request) && !session.uid.empty()) {
        write(session, incoming);
        return true;
    }
    if (!request)
        return false;
    Held answer{.socket = socket, .read = std::move(incoming.request)};
    answer.reply = serve(session, *answer.read, answer.event);
    hold(std::move(answer));
    return true;
}

// Items still held for the socket stay in the queue; release and send look the session up again
// and drop what has nobody to go to.
void Hub::close(SocketId socket) {
    unlistenAll(sessions.at(socket));
    sessions.erase(socket);
    matchmaker.onSocketClosed(socket);
}

void Hub::commit() {
    if (data.journal().empty())
        return;
    // The batch is queued and counted before it is handed over, as a store without a thread
    // finishes it inside the call to write.
    storing.push_back(std::make_shared<const std::vector<Change>>(data.takeChanges()));
    changesHanded += storing.back()->size();
    store.write(storing.back(), [this](bool stored) { finishBatch(stored); });
}

void Hub::afterStored(std::function<void(bool stored)> then) {
    hold({.then = std::move(then)});
}

uint64_t Hub::changesMade() const {
    return changesHanded + data.journal().size();
}

void Hub::hold(Held item) {
    // With 12 changes handed over and 3 in the journal, the item waits until 15 are stored, even
    // if it is a read that touched none of them.
    item.after = changesMade();
    // Whatever waits, waits for changes that are not stored yet, so this is the only thing that
    // waits for none.
    if (item.after == changesStored)
        release(item, true);
    else
        held.push_back(std::move(item));
}

void Hub::finishBatch(bool stored) {
    const StoreThread::Batch batch = std::move(storing.front());
    storing.pop_front();
    // This batch was undone along with an earlier one and is already counted in changesStored, so
    // its own result is passed over.
    if (undoneAhead > 0) {
        --undoneAhead;
        return;
    }
    const uint64_t first = changesStored;
    if (!stored) {
        // What came since was made on top of what the disk refused, newest first: the changes not yet
        // handed over, and the batches handed over after it, whose results are then passed over.
        changesHanded += data.journal().size();
        // Undone changes count as settled, so that their numbers are not used again. With 10
        // stored, 5 more handed over and 4 in the journal, both counts go to 19.
        changesStored = changesHanded;
        data.undoChanges();
        std::for_each(storing.rbegin(), storing.rend(), [&](const auto& later) { data.undo(*later); });
        undoneAhead = storing.size();
        data.undo(*batch);
        store.startAfresh();
        matchmaker.forgetDeadlines();
        for (std::deque<Held> refused = std::exchange(held, {}); Held & item : refused)
            release(item, false);
        return;
    }

    if (onStored)
        std::ranges::for_each(*batch, std::ref(onStored));
    changesStored += batch->size();
    uint64_t published = first;
    const auto publishUpTo = [&](uint64_t count) {
        for (; published < count; ++published)
            listeners.publish((*batch)[published - first], published, std::bind_front(&Hub::send, this));
    };
    // Each item leaves after the events of the changes before it and ahead of those of later ones.
    // If changes 10, 11 and 12 were just stored and one item has an after of 11, change 10 is
    // published, the item leaves, and then 11 and 12 are published.
    while (!held.empty() && held.front().after <= changesStored) {
        Held item = std::move(held.front());
        held.pop_front();
        publishUpTo(item.after);
        release(item, true);
    }
    publishUpTo(changesStored);
}

void Hub::release(Held& item, bool stored) {
    if (item.then)
        return item.then(stored);
    if (item.writeReply)
        return send(item.socket, Frame(stored ? std::move(*item.writeReply)
                                              : wire::Reply{item.writeReply->id, Status::Unavailable}));
    if (!stored) {
        const auto session = sessions.find(item.socket);
        if (session == sessions.end())
            return;
        // Only what was granted left something behind to take back.
        const bool granted = item.reply.status == Status::Ok;
        // Serving again sets an event only for a granted listen, so the old value has to go first.
        item.event.reset();
        item.reply = serve(session->second, *item.read, item.event);
        if (granted && item.reply.status != Status::Ok)
            withdraw(session->second, *item.read);
    }
    if (item.event)
        send(item.socket, Frame(std::move(*item.event)));
    send(item.socket, Frame(std::move(item.reply)));
}

void Hub::withdraw(Session& session, const wire::Request& request) {
    if (request.op == Op::Auth) {
        unlistenAll(session);
        session.uid.clear();
    } else if (request.op == Op::Listen) {
        unlisten(session, request.path);
    }
}

void Hub::lapseAfresh() {
    matchmaker.forgetDeadlines();
    lapse();
}

void Hub::requestComputers(const std::string& uid) {
    lapse();
    matchmaker.fillWithComputers(uid, clock());
}

void Hub::write(Session& session, const Incoming& incoming) {
    const int64_t nowMs = clock();
    WritePlan plan = planWrite(data, session.db, session.uid, incoming, nowMs);
    for (const Change& change : plan.changes) {
        data.put(change.record, change.after);
        matchmaker.onWrite(change, session.id, nowMs);
    }
    for (const RecordId& record : plan.rewritten)
        matchmaker.onRewrite(record, session.id);
    // Held only after the puts, so that the reply waits for the write's own changes too.
    hold({.socket = session.id, .writeReply = std::move(plan.reply)});
}

wire::Reply Hub::serve(Session& session, const wire::Request& request,
                       std::optional<wire::ValueEvent>& event) {
    if (request.op == Op::Auth)
        return {request.id, signIn(session, request.token)};
    if (session.uid.empty())
        return {request.id, Status::Denied};
    const auto path = wire::parsePath(request.path);
    if (request.op == Op::Unknown || !path)
        return {request.id, Status::Invalid};
    // This comes before the check of access, so a socket can still drop a listen to what its user
    // may no longer read.
    if (request.op == Op::Unlisten) {
        unlisten(session, request.path);
        return {request.id};
    }

    const auto node = locate(session.db, *path);
    if (!node || !mayRead(data, session.uid, node->record))
        return {request.id, Status::Denied};
    if (request.op == Op::Listen)
        return {request.id, listen(session, request.path, *node, event)};
    return {request.id, Status::Ok, data.get(node->record).at(node->within)};
}

Status Hub::signIn(Session& session, std::string_view token) {
    const auto uid = userOfToken(data, token);
    if (!uid)
        return Status::Denied;
    if (session.uid != *uid)
        unlistenAll(session); // They were granted to somebody else.
    session.uid = *uid;
    return Status::Ok;
}

Status Hub::listen(Session& session, const std::string& path, const Location& node,
                   std::optional<wire::ValueEvent>& event) {
    // Listening again to the same path adds no listener and is not held to the limit, but still
    // gets the current value.
    if (!session.listens.contains(path)) {
        if (session.listens.size() == wire::maxListens)
            return Status::Denied;
        session.listens.insert(path);
        // The first value already holds the changes made so far, stored or not. With 12 made,
        // numbered from 0, events start at number 12, the thirteenth.
        listeners.add(node, session.id, changesMade());
    }
    event = wire::ValueEvent{path, data.get(node.record).at(node.within)};
    return Status::Ok;
}

// The path is a copy because unlistenAll passes an element of the set, which the erase destroys
// before the path is read again.
void Hub::unlisten(Session& session, std::string path) {
    // A path in the set was parsed and located by serve, with the same db, before listen took it,
    // so both lookups find it again.
    if (session.listens.erase(path) > 0)
        listeners.remove(*locate(session.db, *wire::parsePath(path)), session.id);
}

void Hub::unlistenAll(Session& session) {
    while (!session.listens.empty())
        unlisten(session, *session.listens.begin());
}

void Hub::send(SocketId socket, const Frame& frame) {
    if (const auto found = sessions.find(socket); found != sessions.end())
        found->second.peer->send(frame);
}

} // namespace server
