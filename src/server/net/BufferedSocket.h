#pragma once

#include "server/net/Connection.h"

#include <functional>
#include <string>

#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/role.hpp>

namespace server {

/// A stream whose writes never wait: they gather in memory until `flush`. So frames cannot interleave,
/// all that one commit has for a socket leaves in one system call, and a slow reader's debt is plain to see.
class BufferedSocket {
public:
    using executor_type = TcpSocket::executor_type;
    using ErrorCode = boost::system::error_code;

    BufferedSocket(TcpSocket connected, std::function<void()> onWritten)
        : socket(std::move(connected)), onWritten(std::move(onWritten)) {}

    size_t unsentBytes() const { return unsent.size(); }

    /// Hands the system as much as it takes now. False if the connection is broken.
    bool flush() {
        ErrorCode error;
        unsent.erase(0, socket.write_some(boost::asio::buffer(unsent), error));
        if (unsent.empty() && unsent.capacity() > keptCapacity)
            unsent.shrink_to_fit();
        return !error || error == boost::asio::error::would_block;
    }

    // What Beast asks of a stream.

    executor_type get_executor() { return socket.get_executor(); }
    TcpSocket& next_layer() { return socket; }

    template <typename Buffers>
    size_t write_some(const Buffers& buffers, ErrorCode& error) {
        error = {};
        return write_some(buffers);
    }

    template <typename Buffers>
    size_t write_some(const Buffers& buffers) {
        const size_t start = unsent.size();
        unsent.resize(start + boost::asio::buffer_size(buffers));
        onWritten();
        return boost::asio::buffer_copy(boost::asio::buffer(unsent) + start, buffers);
    }

    template <typename Buffers, typename Handler>
    void async_write_some(const Buffers& buffers, Handler&& handler) {
        const size_t bytes = write_some(buffers);
        boost::asio::post(get_executor(), boost::beast::bind_front_handler(std::forward<Handler>(handler),
                                                                           ErrorCode(), bytes));
    }

    template <typename Buffers, typename... Error>
    size_t read_some(const Buffers& buffers, Error&... error) {
        return socket.read_some(buffers, error...);
    }

    template <typename Buffers, typename Handler>
    void async_read_some(const Buffers& buffers, Handler&& handler) {
        socket.async_read_some(buffers, std::forward<Handler>(handler));
    }

    /// The owner closes the socket when its read ends.
    template <typename Handler>
    friend void async_teardown(boost::beast::role_type, BufferedSocket& stream, Handler&& handler) {
        boost::asio::post(stream.get_executor(),
                          boost::beast::bind_front_handler(std::forward<Handler>(handler), ErrorCode()));
    }

private:
    static constexpr size_t keptCapacity = 4096;

    TcpSocket socket;
    std::function<void()> onWritten;
    std::string unsent;
};

} // namespace server
