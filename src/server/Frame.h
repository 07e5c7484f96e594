#pragma once

#include "wire/Messages.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace server {

/// A frame that the hub sends. A value event or a reply is written as JSON where it is first read,
/// on the thread of the first socket that writes it, and once however many sockets it goes to: the
/// hub's thread mostly only says what leaves, and writes it only for a lane's few frames, which it may
/// send itself. Copies share it, and may cross threads.
class Frame {
public:
    explicit Frame(std::string text);
    explicit Frame(wire::ValueEvent event);
    explicit Frame(wire::Reply reply);

    /// Writes the JSON on the first call.
    std::string_view text() const;

private:
    /// Written under `writing`, once. Not with std::call_once, whose first call wakes waiters with a
    /// system call even where there are none, and every frame has a first call.
    struct Shared {
        std::variant<std::monostate, wire::ValueEvent, wire::Reply> message;
        std::atomic<bool> written = false;
        std::mutex writing;
        std::string text;
    };

    std::shared_ptr<Shared> shared;
};

} // namespace server
