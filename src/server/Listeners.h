#pragma once

#include "server/Frame.h"
#include "server/data/Record.h"
#include "server/matches/Queues.h"

#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

namespace server {

/// Which socket listens to which node. A change costs only as much as its record has listeners.
///
/// Changes are counted from the server's start, and a socket hears only of those from the one it
/// began listening at: events leave once their change is stored, by when newer listens may have come.
class Listeners {
public:
    using Send = std::function<void(SocketId, const Frame& frame)>;

    /// A socket adds a node once, and removes only what it has added. It hears of change `since` on.
    void add(const Location& node, SocketId socket, uint64_t since);
    void remove(const Location& node, SocketId socket);

    /// Sends a value event to the listeners of each node whose value the change alters. `change` is the
    /// `number`th since the start.
    void publish(const Change& change, uint64_t number, const Send& send) const;

private:
    struct Listener {
        SocketId socket;
        uint64_t since;
    };

    struct Node {
        std::string path; ///< As the events name it.
        std::vector<Listener> listeners;
    };

    std::unordered_map<RecordId, std::map<Path, Node>, RecordId::Hash> byRecord;
};

} // namespace server
