#pragma once

#include "support/RawClient.h"
#include "support/TestServer.h"

namespace test {

/// Another person on the server, who has no game: they ask for matches and sit down in rooms, and then
/// never roll. Each call waits for the server's reply.
class Rival {
public:
    struct Profile {
        std::string name, avatar, country;
    };

    /// Signs up, with coins for any bet room.
    Rival(TestServer& server, Profile profile);

    void search(int seatCount, int betRoom = 1);
    void openRoom(const std::string& roomId, int seatCount);
    /// Takes the first free seat, if there is one.
    void joinRoom(const std::string& roomId);
    /// Refused unless the room is this rival's, and full.
    void startRoom(const std::string& roomId);

    // In the last match that the rival was given; they do nothing before there is one.

    void chat(const std::string& value);
    void leave();

private:
    wire::Value::Map seatFields(int number) const;
    /// The own seat's number follows `pathBeforeSeat`.
    void writeInMatch(const std::string& pathBeforeSeat, const std::string& rest, const wire::Value& value);

    const Profile profile;
    const server::Credentials account;
    RawClient main, lobby;
};

} // namespace test
