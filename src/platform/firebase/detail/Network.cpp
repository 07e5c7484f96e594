/*
 * Runs one thread with an Asio loop, on which tasks, timers and WebSocket callbacks take turns, so
 * the code they call needs no locks among itself. A WebSocket resolves, connects, optionally
 * starts TLS, shakes hands and then reads frame after frame, each step started by the completion
 * of the one before. Pending operations own the WebSocket, while the handle given to the caller
 * only closes it. `waitUntil` lets another thread wait for a condition that the loop tests between
 * handlers.
 */
#include "firebase/detail/Network.h"

#include "firebase/detail/Url.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>

namespace firebase::detail {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using asio::ip::tcp;
using boost::system::error_code;
using std::chrono::milliseconds;

/// One stream type for both schemes, so that the WebSocket code is compiled once.
class Stream {
public:
    using executor_type = tcp::socket::executor_type;
    using Handler = std::function<void(error_code)>;

    explicit Stream(asio::io_context& io) : socket(io) {}

    /// Checks the certificate against the system's authorities and the host's name.
    void startTls(const std::string& host, Handler done) {
        error_code ignored; // Without authorities the handshake fails.
        context.emplace(asio::ssl::context::tls_client);
        context->set_default_verify_paths(ignored);
        tls.emplace(socket, *context);
        tls->set_verify_mode(asio::ssl::verify_peer);
        tls->set_verify_callback(asio::ssl::host_name_verification(host));
        // Names the host in the handshake, so that a server with several names can choose the
        // matching certificate.
        SSL_set_tlsext_host_name(tls->native_handle(), host.c_str());
        tls->async_handshake(asio::ssl::stream_base::client, std::move(done));
    }

    executor_type get_executor() { return socket.get_executor(); }
    tcp::socket& next_layer() { return socket; }

    template <class Buffers, class Done>
    void async_read_some(const Buffers& buffers, Done&& done) {
        // One buffer is enough, because a partial read is allowed and the caller asks again for
        // the rest.
        const asio::mutable_buffer first = firstOf(buffers);
        if (tls)
            tls->async_read_some(first, erased(std::forward<Done>(done)));
        else
            socket.async_read_some(first, erased(std::forward<Done>(done)));
    }

    template <class Buffers, class Done>
    void async_write_some(const Buffers& buffers, Done&& done) {
        // Copies the buffer descriptors, not the bytes; the caller keeps those alive until `done`.
        const std::vector<asio::const_buffer> all(asio::buffer_sequence_begin(buffers),
                                                  asio::buffer_sequence_end(buffers));
        if (tls)
            tls->async_write_some(all, erased(std::forward<Done>(done)));
        else
            socket.async_write_some(all, erased(std::forward<Done>(done)));
    }

    // Beast finds this by argument-dependent lookup when it ends a connection. It shuts down the
    // TCP socket without a TLS farewell.
    template <class Done>
    friend void async_teardown(beast::role_type role, Stream& stream, Done&& done) {
        beast::websocket::async_teardown(role, stream.socket, std::forward<Done>(done));
    }

private:
    template <class Buffers>
    static asio::mutable_buffer firstOf(const Buffers& buffers) {
        for (const asio::mutable_buffer buffer : beast::buffers_range_ref(buffers))
            if (buffer.size() > 0)
                return buffer;
        return {};
    }

    // `std::function` requires a copyable target, and Beast's handlers can only be moved; the
    // shared pointer makes the wrapper copyable.
    template <class Done>
    static std::function<void(error_code, std::size_t)> erased(Done&& done) {
        return [held = std::make_shared<std::decay_t<Done>>(std::forward<Done>(done))](
                   error_code error, std::size_t bytes) { (*held)(error, bytes); };
    }

    tcp::socket socket;
    std::optional<asio::ssl::context> context;
    // Refers to both members above, so it must be declared last and thereby destroyed first.
    std::optional<asio::ssl::stream<tcp::socket&>> tls;
};

/// Lives until its last operation has ended.
class WebSocket : public std::enable_shared_from_this<WebSocket> {
    /// A completion that goes on with `next`, unless the operation failed or the socket is closed.
    auto then(auto next) {
        // `self` keeps the object alive while the operation is pending. Results that arrive after
        // closing are dropped.
        return [self = shared_from_this(), next](error_code error, const auto&... results) -> void {
            if (error)
                self->fail();
            else if (!self->closed)
                next(results...);
        };
    }

public:
    WebSocket(asio::io_context& io, Url address, milliseconds limit, Socket::Events listener)
        : resolver(io), openingDeadline(io), stream(io), url(std::move(address)), patience(limit),
          events(std::move(listener)) {}

    void open() {
        // One deadline covers lookup, connection, TLS, handshake and the wait for the first frame,
        // which cancels it. A server that accepts but stays silent therefore fails as well.
        openingDeadline.expires_after(patience);
        openingDeadline.async_wait([self = shared_from_this()](error_code cancelled) {
            if (!cancelled)
                self->fail();
        });
        resolver.async_resolve(url.host, url.port,
                               then([this](const auto& endpoints) { connect(endpoints); }));
    }

    // Beast allows one write at a time. A size of 1 after the push means that no write was under
    // way; otherwise the running one goes on to this frame.
    void send(std::string frame) {
        outbox.push_back(std::move(frame));
        if (outbox.size() == 1)
            writeNext();
    }

    void close() {
        // Set first, so that the operations cancelled below end in `fail` without effect: a close
        // by the owner is not reported through `onClosed`.
        closed = true;
        openingDeadline.cancel();
        resolver.cancel();
        error_code ignored;
        socket().close(ignored);
    }

private:
    tcp::socket& socket() { return stream.next_layer().next_layer(); }

    void connect(const tcp::resolver::results_type& endpoints) {
        asio::async_connect(socket(), endpoints, then([this](const tcp::endpoint&) {
                                error_code ignored;
                                // Sends small frames at once instead of gathering them. A failure
                                // costs only speed, so it is ignored.
                                socket().set_option(tcp::no_delay(true), ignored);
                                if (url.secure)
                                    stream.next_layer().startTls(url.host, then([this] { shakeHands(); }));
                                else
                                    shakeHands();
                            }));
    }

    void shakeHands() {
        // A silent peer is pinged after half the idle time and dropped at its end: with a patience
        // of 10 seconds, after 5 and 10. The pending read then fails.
        stream.set_option(beast::websocket::stream_base::timeout{
            .handshake_timeout = patience, .idle_timeout = patience, .keep_alive_pings = true});
        stream.async_handshake(url.authority, url.path, then([this] { readNext(); }));
    }

    void readNext() {
        stream.async_read(inbox, then([this](std::size_t bytes) {
                              openingDeadline.cancel();
                              events.onFrame({static_cast<const char*>(inbox.data().data()), bytes});
                              // The frame lies in `inbox`, so it may be cleared only after
                              // `onFrame` returns. If the handler closed the socket, the next read
                              // fails and is ignored.
                              inbox.clear();
                              readNext();
                          }));
    }

    void writeNext() {
        stream.async_write(asio::buffer(outbox.front()), then([this](std::size_t) {
                               // Removed only now, since the write reads from the string itself.
                               // Frames pushed meanwhile do not move it, as a deque keeps its
                               // elements in place.
                               outbox.pop_front();
                               if (!outbox.empty())
                                   writeNext();
                           }));
    }

    // The read, a write and the deadline can all fail for one broken connection; the first closes
    // and reports, the others return.
    void fail() {
        if (closed)
            return;
        close();
        events.onClosed();
    }

    tcp::resolver resolver;
    asio::steady_timer openingDeadline;
    beast::websocket::stream<Stream, false> stream;
    beast::flat_buffer inbox;
    std::deque<std::string> outbox;
    const Url url;
    const milliseconds patience;
    const Socket::Events events;
    bool closed = false;
};

// Gives the caller ownership of the connection but not of the object, which lives on until its
// cancelled operations have completed.
class SocketHandle : public Socket {
public:
    explicit SocketHandle(std::shared_ptr<WebSocket> opened) : socket(std::move(opened)) {}
    ~SocketHandle() override { socket->close(); }
    void send(std::string frame) override { socket->send(std::move(frame)); }

private:
    std::shared_ptr<WebSocket> socket;
};

} // namespace

struct Network::Loop {
    void run() {
        // Keeps `run_one` waiting when nothing is pending; without it the thread would end at the
        // first idle moment.
        const auto work = asio::make_work_guard(io);
        while (io.run_one() > 0) {
            const std::lock_guard lock(mutex);
            // Tested after each handler, but only with no task queued, so that the condition sees
            // the effect of everything posted before it.
            if (awaited && queuedTasks == 0 && awaited()) {
                awaited = nullptr;
                reached.notify_all();
            }
        }
    }

    asio::io_context io;
    std::atomic<int> queuedTasks = 0;
    std::mutex mutex;
    std::condition_variable reached;
    std::function<bool()> awaited;
    // Declared last, because the thread starts at once and uses the members above.
    std::thread thread{[this] { run(); }};
};

Network::Network() : loop(std::make_unique<Loop>()) {}

Network::~Network() {
    stop();
}

void Network::post(Task task) {
    // After the stop, tasks are dropped without being run.
    if (loop->io.stopped())
        return;
    ++loop->queuedTasks;
    asio::post(loop->io, [&queued = loop->queuedTasks, task = std::move(task)] {
        task();
        // Counted down after the task, so a chain leaves no gap: when A posts B, the count goes 1,
        // 2, 1, 0.
        --queued;
    });
}

// The handler holds its own timer, which would otherwise be cancelled on return. The delay is not
// counted in `queuedTasks`, so `waitUntil` does not wait for it.
void Network::postAfter(milliseconds delay, Task task) {
    const auto timer = std::make_shared<asio::steady_timer>(loop->io, delay);
    timer->async_wait([timer, task = std::move(task)](error_code) { task(); });
}

// Must not be called on the network thread, which would block the loop that tests the condition.
// The caller is not told whether the condition was met or the limit passed.
void Network::waitUntil(std::function<bool()> condition, milliseconds limit) {
    if (loop->io.stopped())
        return;
    std::unique_lock lock(loop->mutex);
    loop->awaited = std::move(condition);
    // Wakes an idle loop, so that a condition that already holds is noticed. The loop cannot test
    // it before `wait_for` releases the lock.
    post([] {});
    loop->reached.wait_for(lock, limit, [this] { return !loop->awaited; });
    // After a timeout the loop must not go on calling a condition whose captures may be gone.
    loop->awaited = nullptr;
}

// Can be called again, as the destructor does, but not on the network thread, which cannot join
// itself. Tasks still queued are not run.
void Network::stop() {
    loop->io.stop();
    if (loop->thread.joinable())
        loop->thread.join();
}

std::unique_ptr<Socket> Network::open(const std::string& url, milliseconds patience, Socket::Events events) {
    const auto socket =
        std::make_shared<WebSocket>(loop->io, parseSocketUrl(url), patience, std::move(events));
    // Called after `make_shared`, since `shared_from_this` needs an owner and so cannot be used in
    // the constructor.
    socket->open();
    return std::make_unique<SocketHandle>(socket);
}

} // namespace firebase::detail
