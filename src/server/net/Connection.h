#pragma once

#include "server/Options.h"

#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace server {

class HttpApi;
class Hub;

using TcpSocket =
    boost::asio::ip::tcp::socket::rebind_executor<boost::asio::io_context::executor_type>::other;

/// What a connection may use. It outlives every handler that runs.
struct Services {
    Hub& hub;
    HttpApi& api;
    Deadlines deadlines;
};

/// Serves one HTTP request, or the WebSocket that it asks for. The connection owns itself, and runs
/// on the socket's thread.
void serveConnection(TcpSocket socket, const Services& services);

} // namespace server
