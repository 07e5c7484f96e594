#pragma once

#include "server/net/Connection.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/role.hpp>
#include <sys/socket.h>

namespace server {

/// A stream whose writes never wait: they gather in memory until `flush`. So frames cannot interleave,
/// all that one commit has for a socket leaves in one system call, and a slow reader's debt is plain to see.
///
/// Beast reads and writes it on the socket's own thread, but what it gathers may also be added to and
/// flushed from another, the hub's: those parts take its lock, and write to the descriptor rather than
/// through the socket, which only its own thread touches. Once `close` has run, the descriptor may be
/// another socket's, and nothing is written to it.
class BufferedSocket {
public:
    using executor_type = TcpSocket::executor_type;
    using ErrorCode = boost::system::error_code;

    enum class Flushed { All, Partly, Broken };

    BufferedSocket(TcpSocket connected, std::function<void()> onWritten)
        : socket(std::move(connected)), descriptor(socket.native_handle()), onWritten(std::move(onWritten)) {}

    size_t unsentBytes() {
        const std::scoped_lock lock(mutex);
        return unsent.size();
    }

    enum class Appended {
        Refused, ///< The socket is closed or closing, and nothing was added.
        ToFlush, ///< No flush was pending, so the caller is to flush.
        Pending, ///< A flush is pending, which sends this too.
    };

    /// Adds the pieces as one whole.
    Appended append(std::initializer_list<std::string_view> pieces) {
        const std::scoped_lock lock(mutex);
        if (!open || closing)
            return Appended::Refused;
        for (const std::string_view piece : pieces)
            unsent += piece;
        return std::exchange(flushPending, true) ? Appended::Pending : Appended::ToFlush;
    }

    /// Hands the system as much as it takes now, in one call. What is left waits for the next flush,
    /// which is then the caller's to arrange once the socket can take more.
    Flushed flush() {
        const std::scoped_lock lock(mutex);
        return flushLocked();
    }

    /// On the socket's own thread: offers what is left once more and closes the socket.
    void close() {
        const std::scoped_lock lock(mutex);
        if (!open)
            return;
        flushLocked();
        open = false;
        ErrorCode ignored;
        socket.close(ignored);
    }

    // What Beast asks of a stream.

    executor_type get_executor() { return socket.get_executor(); }
    TcpSocket& next_layer() { return socket; }

    template <typename Buffers>
    size_t write_some(const Buffers& buffers, ErrorCode& error) {
        error = {};
        return write_some(buffers);
    }

    /// Takes all of `buffers` at once, so that a frame is never split.
    template <typename Buffers>
    size_t write_some(const Buffers& buffers) {
        const size_t size = boost::asio::buffer_size(buffers);
        bool toFlush = false;
        {
            const std::scoped_lock lock(mutex);
            if (open) {
                const size_t start = unsent.size();
                unsent.resize(start + size);
                boost::asio::buffer_copy(boost::asio::buffer(unsent) + start, buffers);
                toFlush = !std::exchange(flushPending, true);
                // Beast writes a frame at a time, and no frame of the hub's may follow its closing one.
                closing =
                    closing || (size > 0 && static_cast<unsigned char>(unsent[start]) == closeFrameStart);
            }
        }
        if (toFlush)
            onWritten();
        return size;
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

    /// The owner closes the socket when its read ends. Beast has sent its closing frame, and no frame
    /// may follow it.
    template <typename Handler>
    friend void async_teardown(boost::beast::role_type, BufferedSocket& stream, Handler&& handler) {
        {
            const std::scoped_lock lock(stream.mutex);
            stream.closing = true;
        }
        boost::asio::post(stream.get_executor(),
                          boost::beast::bind_front_handler(std::forward<Handler>(handler), ErrorCode()));
    }

private:
    static constexpr size_t keptCapacity = 4096;
    /// A closing frame's first byte: the last of its message, opcode 8.
    static constexpr unsigned char closeFrameStart = 0x88;

    Flushed flushLocked() {
        if (!open)
            return Flushed::Broken;
        if (!unsent.empty()) {
            const ssize_t sent =
                ::send(descriptor, unsent.data(), unsent.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                return Flushed::Broken;
            unsent.erase(0, std::max<ssize_t>(sent, 0));
        }
        flushPending = !unsent.empty();
        if (!flushPending && unsent.capacity() > keptCapacity)
            unsent.shrink_to_fit();
        return flushPending ? Flushed::Partly : Flushed::All;
    }

    TcpSocket socket; ///< Only its own thread's.
    const TcpSocket::native_handle_type descriptor;
    std::function<void()> onWritten;

    std::mutex mutex;
    std::string unsent;
    bool flushPending = false; ///< Somebody is to flush what is unsent.
    bool open = true;
    bool closing = false; ///< Only what was gathered before may yet leave.
};

} // namespace server
