#include "server/Frame.h"

namespace server {

Frame::Frame(std::string text) : shared(std::make_shared<Shared>()) {
    std::call_once(shared->written, [&] { shared->text = std::move(text); });
}

Frame::Frame(wire::ValueEvent event) : shared(std::make_shared<Shared>()) {
    shared->message = std::move(event);
}

Frame::Frame(wire::Reply reply) : shared(std::make_shared<Shared>()) {
    shared->message = std::move(reply);
}

std::string_view Frame::text() const {
    Shared& frame = *shared;
    std::call_once(frame.written, [&frame] {
        std::visit(
            [&frame](const auto& message) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(message)>, std::monostate>)
                    frame.text = wire::encode(message);
            },
            frame.message);
        // What it was written from is no longer needed, and may be large.
        frame.message = std::monostate();
    });
    return frame.text;
}

} // namespace server
