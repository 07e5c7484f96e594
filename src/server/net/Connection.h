#pragma once

#include "server/Options.h"

#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace server {

class HttpApi;
class Hub;
class IoThreads;

using TcpSocket =
    boost::asio::ip::tcp::socket::rebind_executor<boost::asio::io_context::executor_type>::other;

/// What a connection may use. It outlives every handler that runs.
struct Services {
    Hub& hub;
    HttpApi& api;
    Deadlines deadlines;
    /// Where the WebSockets go.
    IoThreads& ioThreads;
};

/// Serves one HTTP request, or the WebSocket that it asks for. The connection owns itself. HTTP is
/// served on the hub's thread, and a WebSocket moves to one of the `ioThreads`.
void serveConnection(TcpSocket socket, const Services& services);

} // namespace server
