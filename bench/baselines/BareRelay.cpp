// The least that a match needs: each frame goes to both sockets that connected to the same target.
// It has no accounts, no JSON, no rules and no disk.

#include <cstdio>
#include <deque>
#include <map>
#include <utility>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace {

namespace beast = boost::beast;
using beast::error_code;
using boost::asio::ip::tcp;

class Session;
using Group = std::vector<std::unique_ptr<Session>>;

class Session {
public:
    Session(tcp::socket socket, const beast::http::request<beast::http::empty_body>& upgrade, Group& group)
        : stream(std::move(socket)), group(group) {
        stream.accept(upgrade);
        read();
    }

private:
    void read() {
        stream.async_read(incoming, [this](error_code error, size_t) {
            if (error)
                return;
            for (const auto& session : group)
                session->send(beast::buffers_to_string(incoming.data()));
            incoming.clear();
            read();
        });
    }

    void send(std::string frame) {
        outgoing.push_back(std::move(frame));
        if (outgoing.size() == 1)
            write();
    }

    void write() {
        stream.async_write(boost::asio::buffer(outgoing.front()), [this](error_code error, size_t) {
            outgoing.pop_front();
            if (!error && !outgoing.empty())
                write();
        });
    }

    beast::websocket::stream<tcp::socket, false> stream;
    Group& group;
    beast::flat_buffer incoming;
    std::deque<std::string> outgoing;
};

void accept(tcp::acceptor& acceptor, std::map<std::string, Group>& groups) {
    acceptor.async_accept([&](error_code, tcp::socket socket) {
        socket.set_option(tcp::no_delay(true));
        beast::flat_buffer buffer;
        beast::http::request<beast::http::empty_body> upgrade;
        beast::http::read(socket, buffer, upgrade);
        Group& group = groups[std::string(upgrade.target())];
        group.push_back(std::make_unique<Session>(std::move(socket), upgrade, group));
        accept(acceptor, groups);
    });
}

} // namespace

int main() {
    boost::asio::io_context io(1);
    tcp::acceptor acceptor(io, {boost::asio::ip::address_v4::loopback(), 0});
    std::map<std::string, Group> groups;
    accept(acceptor, groups);
    std::printf("listening on 127.0.0.1:%d\n", acceptor.local_endpoint().port());
    std::fflush(stdout);
    io.run();
}
