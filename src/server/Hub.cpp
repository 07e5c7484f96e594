#include "server/Hub.h"

#include "server/WritePlan.h"
#include "server/data/Accounts.h"
#include "server/data/Economy.h"
#include "server/rules/Access.h"

#include <algorithm>

namespace server {

using wire::Op;
using wire::Status;

Hub::Hub(Databases databases, std::unique_ptr<Store> store, Clock clock)
    : data(std::move(databases)), store(std::move(store)), clock(std::move(clock)),
      matchmaker(data, this->clock()) {
    fillDefaultSettings(data);
}

SocketId Hub::open(Peer& peer, Db db) {
    const SocketId id = ++lastSocket;
    sessions.emplace(id, Session{id, &peer, db, "", {}});
    peer.send(wire::encode(wire::Hello{.timeMs = clock()}));
    return id;
}

bool Hub::receive(SocketId socket, std::string_view frame) {
    Session& session = sessions.at(socket);
    const auto request = wire::decodeRequest(frame);
    lapse();
    const bool isWrite =
        request && (request->op == Op::Set || request->op == Op::Update || request->op == Op::Swap);
    if (isWrite && !session.uid.empty()) {
        write(session, *request);
        return true;
    }
    commit();
    if (request)
        session.peer->send(wire::encode(serve(session, *request)));
    return request.has_value();
}

void Hub::close(SocketId socket) {
    unlistenAll(sessions.at(socket));
    sessions.erase(socket);
    matchmaker.onSocketClosed(socket);
}

bool Hub::commit() {
    const std::vector<Change>& journal = data.journal();
    const bool stored = journal.empty() || store->write(journal);
    if (!stored) {
        data.undoChanges();
        matchmaker.forgetDeadlines();
    } else if (onStored) {
        std::ranges::for_each(journal, std::ref(onStored));
    }

    size_t published = 0;
    const auto publishUpTo = [&](size_t count) {
        for (; stored && published < count; ++published)
            listeners.publish(journal[published], std::bind_front(&Hub::send, this));
    };
    for (const auto& [socket, reply, changesBefore] : heldReplies) {
        publishUpTo(changesBefore);
        send(socket, wire::encode(stored ? reply : wire::Reply{reply.id, Status::Unavailable}));
    }
    publishUpTo(journal.size());
    heldReplies.clear();
    data.keepChanges();
    return stored;
}

void Hub::lapseAfresh() {
    matchmaker.forgetDeadlines();
    lapse();
}

void Hub::requestComputers(const std::string& uid) {
    lapse();
    matchmaker.fillWithComputers(uid, clock());
}

void Hub::write(Session& session, const wire::Request& request) {
    const int64_t nowMs = clock();
    WritePlan plan = planWrite(data, session.db, session.uid, request, nowMs);
    for (const Change& change : plan.changes) {
        data.put(change.record, change.after);
        matchmaker.onWrite(change, session.id, nowMs);
    }
    heldReplies.push_back({session.id, std::move(plan.reply), data.journal().size()});
}

wire::Reply Hub::serve(Session& session, const wire::Request& request) {
    if (request.op == Op::Auth)
        return {request.id, signIn(session, request.token)};
    if (session.uid.empty())
        return {request.id, Status::Denied};
    const auto path = wire::parsePath(request.path);
    if (request.op == Op::Unknown || !path)
        return {request.id, Status::Invalid};
    if (request.op == Op::Unlisten) {
        unlisten(session, request.path);
        return {request.id};
    }

    const auto node = locate(session.db, *path);
    if (!node || !mayRead(data, session.uid, node->record))
        return {request.id, Status::Denied};
    if (request.op == Op::Listen)
        return {request.id, listen(session, request.path, *node)};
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

Status Hub::listen(Session& session, const std::string& path, const Location& node) {
    if (!session.listens.contains(path)) {
        if (session.listens.size() == wire::maxListens)
            return Status::Denied;
        session.listens.insert(path);
        listeners.add(node, session.id);
    }
    session.peer->send(wire::encode(wire::ValueEvent{path, data.get(node.record).at(node.within)}));
    return Status::Ok;
}

void Hub::unlisten(Session& session, std::string path) {
    if (session.listens.erase(path) > 0)
        listeners.remove(*locate(session.db, *wire::parsePath(path)), session.id);
}

void Hub::unlistenAll(Session& session) {
    while (!session.listens.empty())
        unlisten(session, *session.listens.begin());
}

void Hub::send(SocketId socket, const std::string& frame) {
    if (const auto found = sessions.find(socket); found != sessions.end())
        found->second.peer->send(frame);
}

} // namespace server
