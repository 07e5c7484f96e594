/*
 * Encodes a frame's message at most once for all its copies, by a double-checked lock over their
 * shared state. A frame made from text starts out as written, so reading it takes no lock.
 */
#include "server/Frame.h"

namespace server {

Frame::Frame(std::string text) : shared(std::make_shared<Shared>()) {
    shared->text = std::move(text);
    shared->written.store(true, std::memory_order_relaxed); // Published with the frame.
}

Frame::Frame(wire::ValueEvent event) : shared(std::make_shared<Shared>()) {
    shared->message = std::move(event);
}

Frame::Frame(wire::Reply reply) : shared(std::make_shared<Shared>()) {
    shared->message = std::move(reply);
}

std::string_view Frame::text() const {
    Shared& frame = *shared;
    if (frame.written.load(std::memory_order_acquire))
        return frame.text;
    const std::scoped_lock lock(frame.writing);
    if (!frame.written.load(std::memory_order_relaxed)) {
        std::visit(
            [&frame](const auto& message) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(message)>, std::monostate>)
                    frame.text = wire::encode(message);
            },
            frame.message);
        // What it was written from is no longer needed, and may be large.
        frame.message = std::monostate();
        // Set last: a reader that sees true skips the lock, and this release makes the finished
        // text visible to its acquire load.
        frame.written.store(true, std::memory_order_release);
    }
    return frame.text;
}

} // namespace server
