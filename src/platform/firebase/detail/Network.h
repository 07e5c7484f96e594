#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace firebase::detail {

/// A WebSocket. Destroying it closes it, and no event follows. Network thread only.
class Socket {
public:
    struct Events {
        std::function<void(std::string_view frame)> onFrame;
        /// It could not be opened, was closed, or fell silent. Never called from within `open` or `send`.
        std::function<void()> onClosed;
    };

    virtual ~Socket() = default;
    /// Only after the first frame has arrived.
    virtual void send(std::string frame) = 0;
};

/// The layer's thread, and the sockets that it serves.
class Network {
public:
    using Task = std::function<void()>;

    Network();
    ~Network();

    /// Any thread. Tasks run in order; after `stop` they are dropped.
    void post(Task task);
    void postAfter(std::chrono::milliseconds delay, Task task);

    /// Blocks until no task is queued and `condition` holds on the network thread, or for `limit`.
    /// For one other thread at a time.
    void waitUntil(std::function<bool()> condition, std::chrono::milliseconds limit);
    /// Ends the thread and waits for it. Sockets may be destroyed by the calling thread afterwards.
    void stop();

    /// Opens a "ws" or "wss" address. The socket closes when the server has been silent for `patience`.
    std::unique_ptr<Socket> open(const std::string& url, std::chrono::milliseconds patience,
                                 Socket::Events events);

private:
    struct Loop;
    std::unique_ptr<Loop> loop;
};

} // namespace firebase::detail
