#pragma once

#include "server/data/Record.h"
#include "support/RawSocket.h"
#include "wire/Messages.h"

#include <deque>
#include <optional>
#include <vector>

namespace test {

/// One socket to one database. Each call waits for its reply; if the socket closes first, the reply
/// is `Unavailable` and `closed` is set.
class RawClient {
public:
    /// Signs in, unless the token is empty.
    RawClient(uint16_t port, server::Db db, const std::string& token);

    wire::Status signIn(const std::string& token);
    wire::Status listen(const std::string& path);
    wire::Reply get(const std::string& path);
    wire::Status set(const std::string& path, const wire::Value& value);
    wire::Status update(const std::string& path, const wire::Value& values);
    wire::Reply swap(const std::string& path, const wire::Value& expected, const wire::Value& value);
    wire::Reply call(wire::Request request);

    /// Sends without waiting, and returns the id that it gave the request.
    int64_t post(wire::Request request);
    wire::Reply nextReply();
    /// Returns once the server has read all that was sent before, since its answer to a ping comes
    /// after that: each request is then with the hub.
    void awaitRead();

    /// Takes the events of all that the server has done so far, as "path=json".
    std::vector<std::string> takeEvents();

    RawWebSocket webSocket;
    wire::Hello hello;
    std::vector<wire::ValueEvent> events; ///< Those met while waiting for replies.
    bool closed = false;

private:
    /// Keeps what the frame says, and returns it if it is a reply.
    std::optional<wire::Reply> take(const std::string& frame);

    std::deque<wire::Reply> early; ///< Replies met while waiting for something else.
    int64_t lastId = 0;
};

} // namespace test
