#pragma once

#include "server/data/Record.h"
#include "server/matches/Queues.h"

#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

namespace server {

/// Which socket listens to which node. A change costs only as much as its record has listeners.
class Listeners {
public:
    using Send = std::function<void(SocketId, const std::string& frame)>;

    /// A socket adds a node once, and removes only what it has added.
    void add(const Location& node, SocketId socket);
    void remove(const Location& node, SocketId socket);

    /// Sends a value event to the listeners of each node whose value the change alters.
    void publish(const Change& change, const Send& send) const;

private:
    std::unordered_map<RecordId, std::map<Path, std::vector<SocketId>>, RecordId::Hash> byRecord;
};

} // namespace server
