/*
 * Checks that BufferedSocket, once a closing frame has been written, drops frames appended later,
 * while it keeps the order of what came before. Bytes gather in the buffer until flush, so their
 * number can be checked before any are sent.
 */
#include "server/net/BufferedSocket.h"

#include <string>

#include <boost/asio/read.hpp>

#include <gtest/gtest.h>

namespace test {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

/// A socket connected over loopback, and its far end.
struct Connected {
    asio::io_context io;
    tcp::acceptor acceptor{io, {asio::ip::address_v4::loopback(), 0}};
    server::TcpSocket near{io};
    tcp::socket far{io};

    Connected() {
        near.connect(acceptor.local_endpoint());
        far = acceptor.accept();
    }
};

TEST(BufferedSocket, SendsNoFrameOfTheHubsAfterTheClosingFrame) {
    Connected sockets;
    server::BufferedSocket stream(std::move(sockets.near), [] {});
    const std::string upgradeAnswer = "HTTP/1.1 101 Switching Protocols\r\n\r\n";
    // The literal is split because a hex escape would take the following "a" as one more digit.
    const std::string event = "\x81\x01"
                              "a";
    // The length is given because the second byte is zero and would end a plain C string.
    const std::string closingFrame("\x88\x00", 2);

    stream.write_some(asio::buffer(upgradeAnswer));
    stream.append({"\x81\x01", "a"});
    stream.write_some(asio::buffer(closingFrame));
    stream.append({"\x81\x01", "b"});
    const std::string sent = upgradeAnswer + event + closingFrame;
    EXPECT_EQ(stream.unsentBytes(), sent.size());

    EXPECT_EQ(stream.flush(), server::BufferedSocket::Flushed::All);
    std::string received(sent.size(), '\0');
    // Reads exactly as many bytes as expected, so it blocks until they have come.
    asio::read(sockets.far, asio::buffer(received));
    EXPECT_EQ(received, sent);
}

} // namespace
} // namespace test
