/*
 * Keeps listeners by record and then by path within it, so that publish compares only listened
 * nodes of the changed record. The hub adds and removes listeners as requests come but publishes a
 * change once it is stored, so the change's number settles who hears of it.
 */
#include "server/Listeners.h"

#include <algorithm>
#include <array>

namespace server {

void Listeners::add(const Location& node, SocketId socket, uint64_t since) {
    Node& listened = byRecord[node.record][node.within];
    if (listened.path.empty()) {
        Path path = pathOf(node.record);
        path.insert(path.end(), node.within.begin(), node.within.end());
        listened.path = wire::toString(path);
    }
    listened.listeners.push_back({socket, since});
}

void Listeners::remove(const Location& node, SocketId socket) {
    auto& nodes = byRecord[node.record];
    auto& listeners = nodes[node.within].listeners;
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
    // A write mostly changes a child or two of its record, and what lies below the others is as it was.
    std::array<std::string_view, 4> changed;
    size_t changedCount = 0;
    // Up to four changed keys are noted. A fifth leaves fewChanged false, and then no node is
    // skipped by its key.
    const bool fewChanged = everyChange(change.before, change.after, [&](const std::string& key) {
        if (changedCount == changed.size())
            return false;
        changed[changedCount++] = key;
        return true;
    });
    const auto isLeftAlone = [&](const Path& within) {
        // An empty path is the record itself, which a change to any child alters.
        return fewChanged && !within.empty() &&
               std::find(changed.begin(), changed.begin() + changedCount, within.front()) ==
                   changed.begin() + changedCount;
    };
    for (const auto& [within, node] : found->second) {
        if (isLeftAlone(within))
            continue;
        const Value& value = change.after.at(within);
        if (value == change.before.at(within))
            continue;
        // Built for the first listener that is due it and shared with the rest, so the JSON is
        // written once.
        std::optional<Frame> frame;
        for (const auto& [socket, since] : node.listeners) {
            // A listener with a since of 12 got change 11 within its first value, so it hears from
            // 12 on.
            if (number < since)
                continue;
            if (!frame)
                frame.emplace(wire::ValueEvent{node.path, value});
            send(socket, *frame);
        }
    }
}

} // namespace server
