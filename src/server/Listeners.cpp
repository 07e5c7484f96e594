#include "server/Listeners.h"

#include "wire/Messages.h"

namespace server {

void Listeners::add(const Location& node, SocketId socket) {
    byRecord[node.record][node.within].push_back(socket);
}

void Listeners::remove(const Location& node, SocketId socket) {
    auto& nodes = byRecord[node.record];
    auto& sockets = nodes[node.within];
    std::erase(sockets, socket);
    if (sockets.empty())
        nodes.erase(node.within);
    if (nodes.empty())
        byRecord.erase(node.record);
}

void Listeners::publish(const Change& change, const Send& send) const {
    const auto found = byRecord.find(change.record);
    if (found == byRecord.end())
        return;
    for (const auto& [within, sockets] : found->second) {
        const Value& value = change.after.at(within);
        if (value == change.before.at(within))
            continue;
        Path path = pathOf(change.record);
        path.insert(path.end(), within.begin(), within.end());
        const std::string frame = wire::encode(wire::ValueEvent{wire::toString(path), value});
        for (const SocketId socket : sockets)
            send(socket, frame);
    }
}

} // namespace server
