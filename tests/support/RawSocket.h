#pragma once

#include "wire/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Blocking TCP, HTTP and WebSocket on loopback, written out by hand so that a test can also send
/// what no library would. Every wait gives up after a minute.
namespace test {

class RawSocket {
public:
    static RawSocket connect(uint16_t port);
    explicit RawSocket(int descriptor);
    RawSocket(RawSocket&& other) noexcept;
    ~RawSocket();

    bool write(std::string_view bytes);
    /// Nothing if the connection ends first.
    std::optional<std::string> read(size_t bytes);
    std::optional<std::string> readThrough(std::string_view end);
    /// Returns what was left to read, once the other side has closed. Nothing if it does not.
    std::optional<std::string> readToEnd();
    void close();

    /// For waiting on many sockets at once.
    int handle() const { return descriptor; }
    bool hasBuffered() const { return !received.empty(); }

private:
    bool fill();

    int descriptor;
    std::string received;
    bool ended = false;
};

/// A socket that listens on a free port of loopback, for a test's own server, until it goes. Aborts if
/// it cannot.
class LoopbackListener {
public:
    explicit LoopbackListener(int backlog);
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;
    ~LoopbackListener();

    int descriptor() const { return listener; }
    uint16_t port() const { return localPort; }

private:
    int listener;
    uint16_t localPort = 0;
};

struct HttpAnswer {
    int status = 0;
    wire::Value body;
};

/// `request` is such as "POST /auth/anonymous".
HttpAnswer http(uint16_t port, std::string_view request, std::string_view body = "",
                std::string_view token = "");
/// With `authorization` as the whole value of that header, unless it is empty.
HttpAnswer httpAuthorized(uint16_t port, std::string_view request, std::string_view body,
                          std::string_view authorization);

class RawWebSocket {
public:
    enum Opcode : uint8_t { Text = 1, Binary = 2, Close = 8, Ping = 9, Pong = 10 };

    struct Frame {
        Opcode opcode;
        std::string payload;
    };

    RawWebSocket(uint16_t port, std::string_view target);

    bool send(std::string_view payload, Opcode opcode = Text);
    /// The next frame, or nothing once the socket is closed. A ping is answered.
    std::optional<Frame> receiveFrame();
    /// The next text frame.
    std::optional<std::string> receive();

    RawSocket socket;
    int pingsAnswered = 0;
};

} // namespace test
