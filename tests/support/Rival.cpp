/*
 * Plays a second user through plain database writes, with one signed-in socket to each database.
 * Searching and room handling go through the lobby; messages in a match go to whichever database
 * the server's answer names. Seat numbers count from 1 and are built into the field names.
 */
#include "support/Rival.h"

#include <fmt/core.h>

namespace test {

using wire::Value;

Rival::Rival(TestServer& server, Profile given)
    : profile(std::move(given)), account(server.signUp()),
      main(server.port(), server::Db::Main, account.token),
      lobby(server.port(), server::Db::Lobby, account.token) {
    main.set("S/" + account.uid + "/c", 1'000'000'000);
}

void Rival::search(int seatCount, int betRoom) {
    // The path tells three seats from four, as the text says 4 for both. A search for two in bet
    // room 1 starts with "m~2~1~".
    const char* command = seatCount == 2 ? "cmd/" : seatCount == 3 ? "cmd3P/" : "cmd4/";
    lobby.set(command + account.uid, fmt::format("m~{}~{}~{}~{}~1~{}~405~1", seatCount == 2 ? 2 : 4, betRoom,
                                                 profile.name, profile.avatar, profile.country));
}

Value::Map Rival::seatFields(int number) const {
    // For seat 2 the keys are p2, p2n, p2a, p2s, c2 and v2.
    const std::string digit = std::to_string(number), seat = "p" + digit;
    return {{seat, account.uid}, {seat + "n", profile.name},     {seat + "a", profile.avatar},
            {seat + "s", "1"},   {"c" + digit, profile.country}, {"v" + digit, 1}};
}

void Rival::openRoom(const std::string& roomId, int seatCount) {
    Value::Map room = seatFields(1);
    room.insert({{"s", 0}, {"c", account.uid}, {"n", seatCount}, {"b", 1}});
    lobby.set("R/" + roomId, std::move(room));
}

void Rival::joinRoom(const std::string& roomId) {
    const Value room = lobby.get("R/" + roomId).value.value_or(Value());
    // Seat 1 is skipped because openRoom fills it. A seat counts as free while its "p" field is
    // missing or empty.
    for (int number = 2; number <= room["n"].asInt(); ++number)
        if (room[fmt::format("p{}", number)].asString().empty()) {
            lobby.update("R/" + roomId, seatFields(number));
            return;
        }
}

void Rival::startRoom(const std::string& roomId) {
    lobby.set("R/" + roomId + "/s", 2);
}

void Rival::writeInMatch(const std::string& pathBeforeSeat, const std::string& rest, const Value& value) {
    const Value answer = lobby.get("ps/" + account.uid).value.value_or(Value());
    if (answer.isNull())
        return;
    // The answer decides the database, the match and the seat, whose digit is the last character
    // of "w". If that is 2, leave writes to O/P/p2/s and chat to C/m2.
    RawClient& database = answer["s"] == 1 ? main : lobby;
    database.set(fmt::format("G/{}/{}{}{}", answer["id"].asString(), pathBeforeSeat,
                             answer["w"].asString().back(), rest),
                 value);
}

void Rival::chat(const std::string& value) {
    writeInMatch("C/m", "", value);
}

void Rival::leave() {
    writeInMatch("O/P/p", "/s", 3);
}

} // namespace test
