#pragma once

#include "wire/Value.h"

#include <optional>
#include <string>

namespace test {

/// One end of the line between a table and a device: JSON values, one to a line.
class Channel {
public:
    /// Where the device program finds its end.
    static constexpr int deviceDescriptor = 3;

    /// Takes the socket over.
    explicit Channel(int socket) : descriptor(socket) {}
    Channel(const Channel&) = delete;
    ~Channel();

    void send(const wire::Value& message);
    /// Nothing once the other end has gone.
    std::optional<wire::Value> receive();

private:
    int descriptor;
    std::string received;
};

} // namespace test
