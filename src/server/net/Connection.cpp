#include "server/net/Connection.h"

#include "server/Hub.h"
#include "server/net/BufferedSocket.h"
#include "server/net/HttpApi.h"
#include "server/net/IoThreads.h"
#include "wire/Json.h"

#include <atomic>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

using beast::error_code;
using std::chrono::milliseconds;
using Request = http::request<http::string_body>;

constexpr size_t maxUnsentBytes = 1024 * 1024;
constexpr size_t maxBodyBytes = 16 * 1024;
/// What an answer has to leave, once it is made.
constexpr milliseconds writeTime{4'000};
/// Every answer names the server thus, and never the libraries that it is built on.
constexpr std::string_view serverName = "zimo-server";

/// A refused upgrade is answered as every other error is, in JSON.
void decorateUpgradeAnswer(beast::websocket::response_type& response) {
    response.set(http::field::server, serverName);
    if (response.result() == http::status::switching_protocols)
        return;
    response.set(http::field::content_type, "application/json");
    response.set(http::field::cache_control, "no-store");
    // In the server's own words: the library's would name the library to anyone who knows its texts.
    const bool oldVersion = response.result() == http::status::upgrade_required;
    response.body() = wire::toJson(Value::Map{
        {"error", oldVersion ? "only WebSocket version 13 is spoken here" : "not a WebSocket upgrade"}});
    response.prepare_payload();
}

/// What Beast writes ahead of a whole text frame from the server, which is not masked.
std::string textFrameHeader(size_t size) {
    std::string header(1, '\x81');
    if (size < 126) {
        header += static_cast<char>(size);
    } else if (size <= 0xffff) {
        header += '\x7e';
        for (int shift = 8; shift >= 0; shift -= 8)
            header += static_cast<char>(size >> shift & 0xff);
    } else {
        header += '\x7f';
        for (int shift = 56; shift >= 0; shift -= 8)
            header += static_cast<char>(size >> shift & 0xff);
    }
    return header;
}

/// A WebSocket runs on its lane: it reads and parses each frame there and hands the request to the hub's
/// thread, and writes there what the hub sends. The hub's part of it (`id`, `closedAtHub`) is touched
/// only on the hub's thread. The session lives until the hub has heard of its end, so that the hub
/// never sends to one that has gone.
class WebSocketSession final : public Peer,
                               public Outlet,
                               public std::enable_shared_from_this<WebSocketSession> {
public:
    WebSocketSession(TcpSocket socket, const Services& services, IoThreads::Lane& lane)
        : stream(std::move(socket), [this] { flushSoon(); }), timer(stream.get_executor()),
          services(services), lane(lane) {}

    /// On the lane's thread.
    void start(const Request& upgrade, Db db) {
        error_code error;
        socket().non_blocking(true, error);
        stream.read_message_max(wire::maxClientFrameBytes);
        stream.auto_fragment(false);
        stream.set_option(beast::websocket::stream_base::decorator(decorateUpgradeAnswer));
        stream.control_callback([this](beast::websocket::frame_type type, beast::string_view) {
            if (type == beast::websocket::frame_type::pong)
                unansweredPings = 0;
        });
        stream.async_accept(upgrade, [this, self = shared_from_this(), db](error_code failure) {
            if (failure)
                return drop();
            // Goes ahead of every request that the reads hand over.
            toHub([this, db] { id = services.hub.open(*this, db); });
            read();
            waitForNextPing();
        });
    }

    /// On the hub's thread.
    void send(const Frame& frame) override { IoThreads::send(lane, shared_from_this(), frame); }

    /// On the lane's thread.
    void put(std::string_view frame) override {
        if (!socket().is_open())
            return;
        error_code error;
        stream.write(asio::buffer(frame), error);
        if (buffered().unsentBytes() > maxUnsentBytes)
            buffered().flush();
        dropIfUnread();
    }

    /// On the hub's thread: the frame as Beast would write it, which the socket's thread need not touch.
    bool appendFromHub(std::string_view frame) override {
        const std::string header = textFrameHeader(frame.size());
        switch (buffered().append({header, frame})) {
        case BufferedSocket::Appended::Refused: return false;
        case BufferedSocket::Appended::Pending:
            // A pending flush may wait for the peer to read: one that never does is dropped, as by `put`.
            if (buffered().unsentBytes() > maxUnsentBytes)
                toLane([this] { dropIfUnread(); });
            return false;
        case BufferedSocket::Appended::ToFlush: return true;
        }
        return false;
    }

    /// On the hub's thread, after `appendFromHub` asked for it.
    void flushFromHub() override {
        if (buffered().flush() == BufferedSocket::Flushed::All)
            return;
        // The rest waits for the peer to read, or the socket is broken: the lane's to see to either way.
        toLane([this] {
            if (!dropIfUnread())
                flush();
        });
    }

private:
    /// So many requests may wait for the hub before the socket is read again: a flood of frames
    /// waits in the system's buffers, not in the hub's queue.
    static constexpr int maxWaiting = 64;

    BufferedSocket& buffered() { return stream.next_layer(); }
    TcpSocket& socket() { return buffered().next_layer(); }

    template <typename Task>
    void toHub(Task task) {
        services.ioThreads.toHub(lane,
                                 [self = shared_from_this(), task = std::move(task)]() mutable { task(); });
    }
    template <typename Task>
    void toLane(Task task) {
        asio::post(lane.io, [self = shared_from_this(), task = std::move(task)]() mutable { task(); });
    }

    /// A read is pending unless too many requests wait, so its end is where the hub hears of the socket's.
    void read() {
        stream.async_read(incoming, [this, self = shared_from_this()](error_code error, size_t bytes) {
            if (error || !socket().is_open() || !stream.got_text()) {
                toHub([this] { closeAtHub(); });
                return drop();
            }
            auto request = readRequest({static_cast<const char*>(incoming.data().data()), bytes});
            incoming.clear();
            // Counted before the hub can count it off.
            const bool full = waiting.fetch_add(1) + 1 >= maxWaiting;
            toHub([this, request = std::move(request)]() mutable {
                if (!closedAtHub && !services.hub.receive(id, std::move(request))) {
                    closeAtHub();
                    toLane([this] { drop(); });
                }
                // Only the count that made it full stopped the reads.
                if (waiting.fetch_sub(1) == maxWaiting)
                    toLane([this] { read(); });
            });
            if (!full)
                read();
        });
    }

    void closeAtHub() {
        if (!std::exchange(closedAtHub, true))
            services.hub.close(id);
    }

    /// Once the stream has gathered a write and no flush is pending.
    void flushSoon() {
        asio::post(stream.get_executor(), [self = shared_from_this()] { self->flush(); });
    }

    /// On the lane's thread, for whoever found no flush pending: sends what the system takes now, and
    /// the rest once it takes more.
    void flush() {
        switch (buffered().flush()) {
        case BufferedSocket::Flushed::All: return;
        case BufferedSocket::Flushed::Partly:
            return socket().async_wait(TcpSocket::wait_write,
                                       [self = shared_from_this()](error_code) { self->flush(); });
        case BufferedSocket::Flushed::Broken: return drop();
        }
    }

    /// Deadlines are counted in pings, so that a machine that wakes from sleep drops nobody for it.
    void waitForNextPing() {
        timer.expires_after(milliseconds(services.deadlines.pingEveryMs));
        timer.async_wait([this, self = shared_from_this()](error_code error) {
            if (!socket().is_open())
                return;
            const Deadlines& deadlines = services.deadlines;
            ageMs += deadlines.pingEveryMs;
            // Twice in a row, since a process that was stopped and goes on may ping before its hub's turn.
            stuckPings = services.ioThreads.isHubStuck() ? stuckPings + 1 : 0;
            if (unansweredPings * deadlines.pingEveryMs >= deadlines.pongMs || stuckPings == 2)
                return drop();
            if (ageMs >= deadlines.authMs && !signedIn)
                askWhetherSignedIn();
            ++unansweredPings;
            stream.ping({}, error);
            waitForNextPing();
        });
    }

    /// Drops the socket unless it is signed in. Once it is, it stays so.
    void askWhetherSignedIn() {
        toHub([this] {
            if (closedAtHub)
                return;
            const bool known = services.hub.isSignedIn(id);
            toLane([this, known] {
                signedIn = known;
                if (!known)
                    drop();
            });
        });
    }

    /// Drops the socket where its peer has left too much unread. Whether it did.
    bool dropIfUnread() {
        if (buffered().unsentBytes() <= maxUnsentBytes)
            return false;
        drop();
        return true;
    }

    void drop() {
        buffered().close();
        timer.cancel();
    }

    // The lane's.
    beast::websocket::stream<BufferedSocket, false> stream;
    asio::steady_timer timer;
    const Services& services;
    IoThreads::Lane& lane;
    beast::flat_buffer incoming;
    int64_t ageMs = 0;
    int unansweredPings = 0;
    int stuckPings = 0;
    bool signedIn = false;

    /// Requests read and not yet taken in by the hub.
    std::atomic<int> waiting = 0;

    // The hub's.
    SocketId id = 0;
    bool closedAtHub = false;
};

/// Empty for loopback. An IPv6 sender has a whole /64 to itself, so that counts as its address.
std::string senderOf(const TcpSocket& socket) {
    error_code ignored;
    asio::ip::address address = socket.remote_endpoint(ignored).address();
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    if (address.is_loopback())
        return "";
    if (address.is_v4())
        return address.to_string();
    const auto bytes = address.to_v6().to_bytes();
    return {bytes.begin(), bytes.begin() + 8};
}

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(TcpSocket connected, const Services& services)
        : socket(std::move(connected)), timer(socket.get_executor()), services(services) {}

    void start() {
        answerAfter(milliseconds(services.deadlines.authMs),
                    {408, Value::Map{{"error", "the request came too slowly"}}});
        parser.body_limit(maxBodyBytes);
        http::async_read(socket, incoming, parser,
                         [this, self = shared_from_this()](error_code error, size_t) {
                             // A request that is late has had its answer.
                             if (answered)
                                 return;
                             if (error)
                                 return respond({400, Value::Map{{"error", "bad request"}}});
                             answerAfter(milliseconds(services.deadlines.answerMs),
                                         {503, Value::Map{{"error", "no answer in time"}}});
                             route(parser.get());
                         });
    }

private:
    void route(const Request& request) {
        const std::string path(request.target().substr(0, request.target().find('?')));
        if (beast::websocket::is_upgrade(request) && (path == "/main" || path == "/lobby")) {
            IoThreads::Lane& lane = services.ioThreads.next();
            error_code error;
            const auto protocol = socket.local_endpoint(error).protocol();
            const auto descriptor = error ? TcpSocket::native_handle_type() : socket.release(error);
            if (error)
                return;
            auto session =
                std::make_shared<WebSocketSession>(TcpSocket(lane.io, protocol, descriptor), services, lane);
            asio::post(lane.io, [session, upgrade = request, db = path == "/main" ? Db::Main : Db::Lobby] {
                session->start(upgrade, db);
            });
            return;
        }
        services.api.handle({std::string(request.method_string()), path,
                             std::string(request[http::field::authorization]), request.body(),
                             senderOf(socket)},
                            std::bind_front(&HttpSession::respond, shared_from_this()));
    }

    /// Only the first answer is sent.
    void respond(const HttpResponse& answer) {
        if (std::exchange(answered, true))
            return;
        closeAfter(writeTime);
        response.result(answer.status);
        response.set(http::field::server, serverName);
        response.set(http::field::content_type, "application/json");
        response.set(http::field::cache_control, "no-store");
        response.keep_alive(false);
        response.body() = wire::toJson(answer.body);
        response.prepare_payload();
        // The session may yet wait for a late check, but the client hears the end of its answer now.
        http::async_write(socket, response, [self = shared_from_this()](error_code error, size_t) {
            self->socket.shutdown(TcpSocket::shutdown_send, error);
        });
    }

    /// Unless an answer has left by then.
    void answerAfter(milliseconds time, HttpResponse late) {
        timer.expires_after(time);
        timer.async_wait([session = weak_from_this(), late = std::move(late)](error_code error) {
            if (const auto self = session.lock(); self && !error)
                self->respond(late);
        });
    }

    void closeAfter(milliseconds time) {
        timer.expires_after(time);
        timer.async_wait([session = weak_from_this()](error_code error) {
            if (const auto self = session.lock(); self && !error)
                self->socket.close(error);
        });
    }

    TcpSocket socket;
    asio::steady_timer timer;
    const Services& services;
    beast::flat_buffer incoming;
    http::request_parser<http::string_body> parser;
    http::response<http::string_body> response;
    bool answered = false;
};

} // namespace

void serveConnection(TcpSocket socket, const Services& services) {
    error_code ignored;
    socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    std::make_shared<HttpSession>(std::move(socket), services)->start();
}

} // namespace server
