#pragma once

#include "support/RawClient.h"
#include "support/TestServer.h"
#include "wire/Json.h"

#include <deque>

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace wire {

inline void PrintTo(Status status, std::ostream* out) {
    *out << toString(status);
}

} // namespace wire

namespace test {

using enum wire::Status;
using server::Db;
using testing::ElementsAre;
using testing::IsEmpty;
using wire::Value;

/// JSON with single quotes, which reads better within C++.
inline Value json(std::string text) {
    std::ranges::replace(text, '\'', '"');
    return wire::parseJson(text).value();
}

/// A signed-in user with a socket to each database.
struct Device : server::Credentials {
    Device(uint16_t port, const server::Credentials& account)
        : Credentials(account), main(port, Db::Main, token), lobby(port, Db::Lobby, token) {}

    /// The user's node in that table.
    std::string own(std::string_view table) const { return fmt::format("{}/{}", table, uid); }

    RawClient main;
    RawClient lobby;
};

class ServerTest : public testing::Test {
protected:
    /// A new user with 5000 coins.
    Device& join() {
        Device& device = devices.emplace_back(server.port(), server.signUp());
        setCoins(device, 5000);
        return device;
    }

    void setCoins(Device& device, int64_t coins) {
        EXPECT_EQ(device.main.set(device.own("S") + "/c", coins), Ok);
    }
    Value coins(const Device& device) { return server.read(Db::Main, device.own("S") + "/c"); }

    TestServer server;
    std::deque<Device> devices;
};

} // namespace test
