#include "server/Listeners.h"

#include "wire/Messages.h"

namespace server {

void Listeners::add(const Location& node, SocketId socket, uint64_t since) {
    byRecord[node.record][node.within].push_back({socket, since});
}

void Listeners::remove(const Location& node, SocketId socket) {
    auto& nodes = byRecord[node.record];
    auto& listeners = nodes[node.within];
    std::erase_if(listeners, [socket](const Listener& listener) { return listener.socket == socket; });
    if (listeners.empty())
        nodes.erase(node.within);
    if (nodes.empty())
        byRecord.erase(node.record);
}

void Listeners::publish(const Change& change, uint64_t number, const Send& send) const {
    const auto found = byRecord.find(change.record);
    if (found == byRecord.end())
        return;
    for (const auto& [within, listeners] : found->second) {
        const Value& value = change.after.at(within);
        if (value == change.before.at(within))
            continue;
        std::string frame;
        for (const auto& [socket, since] : listeners) {
            if (number < since)
                continue;
            if (frame.empty()) {
                Path path = pathOf(change.record);
                path.insert(path.end(), within.begin(), within.end());
                frame = wire::encode(wire::ValueEvent{wire::toString(path), value});
            }
            send(socket, frame);
        }
    }
}

} // namespace server
