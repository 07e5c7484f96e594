/*
 * Wraps loopback sockets in blocking calls, and builds a small HTTP client and a WebSocket client
 * on top. All reading goes through fill, which appends what arrives to a buffer, and the read
 * methods cut their results from its front. What they don't take stays for the next call, so HTTP
 * heads and frames may arrive split or joined in any way. A failed connection leaves a closed
 * socket, on which later calls fail instead of aborting.
 */
#include "support/RawSocket.h"

#include "wire/Json.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

LoopbackListener::LoopbackListener(int backlog) : listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // Port 0 lets bind choose a free port. getsockname then overwrites this address with the real
    // one, which is where localPort comes from.
    sockaddr_in local{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof local;
    auto* generic = reinterpret_cast<sockaddr*>(&local);
    if (listener < 0 || bind(listener, generic, size) != 0 || listen(listener, backlog) != 0 ||
        getsockname(listener, generic, &size) != 0)
        std::abort();
    localPort = ntohs(local.sin_port);
}

LoopbackListener::~LoopbackListener() {
    ::close(listener);
}

RawSocket RawSocket::connect(uint16_t port) {
    RawSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    if (::connect(socket.descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        socket.close();
    return socket;
}

RawSocket::RawSocket(int descriptor) : descriptor(descriptor) {
    const timeval patience{60, 0};
    const int on = 1;
    // With these timeouts a stalled recv or send fails with EAGAIN, which fill tells apart from
    // the end of the connection.
    setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

RawSocket::RawSocket(RawSocket&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), received(std::move(other.received)) {}

RawSocket::~RawSocket() {
    close();
}

bool RawSocket::write(std::string_view bytes) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the process. A send cut short by the timeout counts as failure too, though part of
    // the bytes has gone out.
    return send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

std::optional<std::string> RawSocket::read(size_t bytes) {
    while (received.size() < bytes) {
        if (!fill())
            return std::nullopt;
    }
    std::string taken = received.substr(0, bytes);
    received.erase(0, bytes);
    return taken;
}

std::optional<std::string> RawSocket::readThrough(std::string_view end) {
    while (received.find(end) == std::string::npos) {
        if (!fill())
            return std::nullopt;
    }
    // Bytes after the end mark stay buffered. This matters after the WebSocket handshake, when the
    // first frame can arrive together with the headers.
    return read(received.find(end) + end.size());
}

std::optional<std::string> RawSocket::readToEnd() {
    while (fill()) {
    }
    // Here fill has failed either because the connection ended or because the wait ran out, and
    // only the first makes the buffer complete.
    return ended ? read(received.size()) : std::nullopt;
}

void RawSocket::close() {
    if (descriptor >= 0)
        ::close(std::exchange(descriptor, -1));
}

bool RawSocket::fill() {
    std::array<char, 16 * 1024> chunk;
    const ssize_t bytes = recv(descriptor, chunk.data(), chunk.size(), 0);
    if (bytes < 0 && errno == EINTR)
        return true;
    ended = bytes == 0 || (bytes < 0 && errno != EAGAIN);
    if (bytes > 0)
        received.append(chunk.data(), bytes);
    return bytes > 0;
}

HttpAnswer http(uint16_t port, std::string_view request, std::string_view body, std::string_view token) {
    return httpAuthorized(port, request, body, token.empty() ? "" : fmt::format("Bearer {}", token));
}

HttpAnswer httpAuthorized(uint16_t port, std::string_view request, std::string_view body,
                          std::string_view authorization) {
    RawSocket socket = RawSocket::connect(port);
    const std::string header =
        authorization.empty() ? "" : fmt::format("Authorization: {}\r\n", authorization);
    socket.write(fmt::format("{} HTTP/1.1\r\nHost: localhost\r\n{}Content-Length: {}\r\n\r\n{}", request,
                             header, body.size(), body));
    const auto head = socket.readThrough("\r\n\r\n");
    if (!head)
        return {};
    // For "HTTP/1.1 404 Not Found" the text from the first space is " 404 Not Found", and stoi
    // skips the space and stops after 404. The body runs until the server closes the connection; a
    // body that is not JSON becomes a default value.
    return {std::stoi(head->substr(head->find(' '))),
            wire::parseJson(socket.readToEnd().value_or("")).value_or(wire::Value())};
}

RawWebSocket::RawWebSocket(uint16_t port, std::string_view target) : socket(RawSocket::connect(port)) {
    socket.write(
        fmt::format("GET {} HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                    "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nSec-WebSocket-Version: 13\r\n\r\n",
                    target));
    if (!socket.readThrough("\r\n\r\n").value_or("").starts_with("HTTP/1.1 101"))
        socket.close();
}

bool RawWebSocket::send(std::string_view payload, Opcode opcode) {
    const size_t size = payload.size();
    // Payloads below 126 bytes carry their size in the second byte. A payload of 300 needs two
    // more: the code is 126, and the loop below adds 0x01 and 0x2C, high byte first.
    const int lengthBytes = size < 126 ? 0 : size <= 0xFFFF ? 2 : 8;
    const size_t lengthCode = lengthBytes == 0 ? size : lengthBytes == 2 ? 126 : 127;
    std::string frame{static_cast<char>(0x80 | opcode), static_cast<char>(0x80 | lengthCode)};
    for (int byte = lengthBytes - 1; byte >= 0; --byte)
        frame += static_cast<char>(size >> 8 * byte);
    frame.append(4, '\0'); // A mask that leaves the payload as it is.
    return socket.write(frame.append(payload));
}

std::optional<RawWebSocket::Frame> RawWebSocket::receiveFrame() {
    const auto header = socket.read(2);
    if (!header)
        return std::nullopt;
    size_t size = (*header)[1] & 0x7F;
    if (size >= 126) {
        const std::string length = socket.read(size == 126 ? 2 : 8).value_or("");
        // The 126 or 127 was just a marker, so the size is built afresh: 0x01, 0x2C gives 1 << 8 |
        // 0x2C, which is 300.
        size = 0;
        for (const unsigned char byte : length)
            size = size << 8 | byte;
    }
    auto payload = socket.read(size);
    const auto opcode = static_cast<Opcode>((*header)[0] & 0x0F);
    if (!payload || opcode == Close)
        return std::nullopt;
    // The pong repeats the ping's payload, as the protocol asks. The ping is still returned as a
    // frame, and receive skips it.
    if (opcode == Ping && send(*payload, Pong))
        ++pingsAnswered;
    return Frame{opcode, std::move(*payload)};
}

std::optional<std::string> RawWebSocket::receive() {
    while (auto frame = receiveFrame()) {
        if (frame->opcode == Text)
            return std::move(frame->payload);
    }
    return std::nullopt;
}

} // namespace test
