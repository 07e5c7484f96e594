/*
 * Accepts connections on one thread and passes each request's head to a handler, whose reply it
 * writes as it stands before the connection closes.
 */
#include "support/WebServer.h"

#include "support/RawSocket.h"

#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

WebServer::WebServer(Handler answer)
    : listener(16), address(fmt::format("http://127.0.0.1:{}", listener.port())) {
    thread = std::thread([this, answer = std::move(answer)] {
        for (int accepted = 0;
             (accepted = accept4(listener.descriptor(), nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            RawSocket client(accepted);
            const std::string reply = answer(client.readThrough("\r\n\r\n").value_or(""));
            if (reply.empty())
                client.readToEnd();
            else
                client.write(reply);
        }
    });
}

WebServer::~WebServer() {
    // Wakes the thread from `accept4`, which then fails and ends the loop. The join must come
    // before the listener is destroyed, as the thread uses its descriptor.
    shutdown(listener.descriptor(), SHUT_RDWR);
    thread.join();
}

} // namespace test
