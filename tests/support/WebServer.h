#pragma once

#include "support/RawSocket.h"

#include <functional>
#include <string>
#include <thread>

namespace test {

/// Answers HTTP requests on loopback, one at a time, on a thread of its own.
class WebServer {
public:
    /// From a request's head to the whole answer, status line included. For an empty answer the
    /// connection stays open and silent until the client gives up.
    using Handler = std::function<std::string(const std::string& request)>;

    explicit WebServer(Handler answer);
    ~WebServer();

    /// "http://127.0.0.1:PORT"
    const std::string& url() const { return address; }

    static std::string ok(const std::string& body) { return "HTTP/1.0 200 OK\r\n\r\n" + body; }

private:
    LoopbackListener listener;
    std::string address;
    std::thread thread;
};

} // namespace test
