/*
 * Sends JSON values over a stream socket, which keeps no message bounds, so a line break ends each
 * one.
 */
#include "support/table/Channel.h"

#include "wire/Json.h"

#include <sys/socket.h>
#include <unistd.h>

namespace test {

Channel::~Channel() {
    close(descriptor);
}

void Channel::send(const wire::Value& message) {
    const std::string line = wire::toJson(message) + '\n';
    // If the other end has gone, the next `receive` says so.
    ::send(descriptor, line.data(), line.size(), MSG_NOSIGNAL);
}

std::optional<wire::Value> Channel::receive() {
    while (received.find('\n') == std::string::npos) {
        char chunk[4096];
        const ssize_t count = read(descriptor, chunk, sizeof chunk);
        if (count <= 0)
            return {};
        // A read may bring part of a line or several lines. What follows the first line break
        // stays for the next call.
        received.append(chunk, static_cast<std::size_t>(count));
    }
    const std::size_t end = received.find('\n');
    auto message = wire::parseJson(std::string_view(received).substr(0, end));
    // Only after parsing, which looks at this same buffer.
    received.erase(0, end + 1);
    return message;
}

} // namespace test
