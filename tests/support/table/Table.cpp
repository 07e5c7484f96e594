#include "support/table/Table.h"

#include "wire/Json.h"

#include <algorithm>
#include <numeric>

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace test {

namespace {

/// Longer than the slowest match of bots and proxies.
constexpr int longestMatchSeconds = 6 * 3600;

bool isDigits(const std::string& text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::int64_t prizeOf(int place, int seatCount) {
    constexpr int percent[3][4] = {{100, 0}, {70, 30, 0}, {50, 30, 20, 0}};
    return Table::entryFee * seatCount * percent[seatCount - 2][place - 1] / 100;
}

} // namespace

Table::Table(int deviceCount, std::uint32_t seed) {
    // Each launch of a device takes the next seed.
    constexpr std::uint32_t seedsPerDevice = 100, seedsPerTable = 1000;
    for (int index = 0; index < deviceCount; ++index)
        devices.emplace_back(server.url(), seed * seedsPerTable + index * seedsPerDevice).launch(nowMs());
    enterMenu(everybody());
}

std::vector<int> Table::everybody() const {
    std::vector<int> all(devices.size());
    std::iota(all.begin(), all.end(), 0);
    return all;
}

void Table::step(int frames) {
    for (; frames > 0 && !testing::Test::HasFailure(); --frames) {
        server.setTime(nowMs() + frameMs);
        for (Device& device : devices)
            device.step(nowMs(), frameMs);
        if (serverIsUp)
            auditMatch();
    }
}

bool Table::stepUntil(const std::function<bool()>& condition, int limitSeconds) {
    for (const std::int64_t deadline = nowMs() + 1000LL * limitSeconds; !condition(); step())
        if (nowMs() >= deadline || testing::Test::HasFailure())
            return false;
    return true;
}

void Table::auditMatch() {
    for (const Device& device : devices) {
        const std::string& key = device.glance().matchKey;
        if (key.empty() || std::ranges::count(matchKeys, key) > 0)
            continue;
        matchKeys.push_back(key);
        matchDb = server.read(server::Db::Main, "G/" + key).isNull() ? server::Db::Lobby : server::Db::Main;
        audit = {};
    }
    if (matchKeys.empty())
        return;
    audit.observe(server.read(matchDb, "G/" + matchKeys.back()));
    for (const Device& device : devices)
        if (device.glance().matchKey == matchKeys.back())
            audit.compare(device.glance());
}

void Table::stopServer() {
    server.stop();
    serverIsUp = false;
}

void Table::startServer() {
    server.start();
    serverIsUp = true;
}

wire::Value Table::statsOf(Device& device) {
    return server.read(server::Db::Main, "S/" + device.uid());
}

void Table::awaitButton() {
    // It goes down in one frame, and comes up and answers in the next.
    constexpr int pressMs = 150;
    step(2 * ((pressMs + frameMs - 1) / frameMs));
}

void Table::tapAll(const std::vector<int>& who, void (Device::*tap)(const std::string&),
                   const std::string& target) {
    for (const int index : who)
        (devices[index].*tap)(target);
    awaitButton();
    // What it has opened may still be on its way in.
    step(1000 / frameMs);
}

void Table::enterMenu(const std::vector<int>& who) {
    const auto allShow = [&](const std::string& text) {
        return std::ranges::all_of(who, [&](int index) { return devices[index].shows(text); });
    };
    ASSERT_TRUE(stepUntil([&] { return allShow("PLAY AS GUEST"); }));
    tapAll(who, &Device::tapText, "PLAY AS GUEST");
    for (const int index : who)
        ASSERT_TRUE(stepUntil([&] { return devices[index].glance().screen == Glance::Home; }));
    step();
    closePopUps(who);
}

void Table::closePopUps(const std::vector<int>& who) {
    for (const int index : who)
        if (devices[index].look()["popups"] != 0)
            devices[index].pressBack();
    step();
}

void Table::chooseSeatsAndPlay(const std::vector<int>& who, int seatCount) {
    tapAll(who, &Device::tapPicture, fmt::format("{}p.png", seatCount));
    tapAll(who, &Device::tapText, "PLAY");
}

void Table::search(const std::vector<int>& who, int seatCount) {
    tapAll(who, &Device::tapPicture, "multiplayer.png");
    chooseSeatsAndPlay(who, seatCount);
}

std::string Table::createRoom(int who, int seatCount) {
    tapAll({who}, &Device::tapPicture, "friends.png");
    tapAll({who}, &Device::tapText, "Create Room");
    chooseSeatsAndPlay({who}, seatCount);
    EXPECT_TRUE(stepUntil([&] { return devices[who].shows("StartGame"); }));
    step();
    for (const std::string& text : devices[who].texts())
        if (text.size() >= 5 && isDigits(text))
            return text;
    ADD_FAILURE() << "No room id is shown.";
    return {};
}

void Table::joinRoom(const std::vector<int>& who, const std::string& roomId) {
    tapAll(who, &Device::tapPicture, "friends.png");
    tapAll(who, &Device::type, roomId);
    tapAll(who, &Device::tapText, "Join Room");
}

void Table::leave(int who) {
    devices[who].pressBack();
    step(1000 / frameMs);
    devices[who].tapText("YES");
    awaitButton();
}

bool Table::awaitStart(const std::vector<int>& who) {
    return stepUntil([&] {
        return std::ranges::all_of(who, [&](int index) { return devices[index].glance().moveCount >= 0; });
    });
}

bool Table::playMoves(int count) {
    constexpr int slowestMoveSeconds = 60;
    const int goal = audit.moveCount() + count;
    return stepUntil([&] { return audit.moveCount() >= goal; }, count * slowestMoveSeconds);
}

bool Table::playToEnd(const std::vector<int>& who) {
    const auto showsResult = [&](int index) {
        return devices[index].glance().screen == Glance::Result && devices[index].shows("HOME");
    };
    return stepUntil([&] { return audit.isOver(); }, longestMatchSeconds) &&
           stepUntil([&] { return std::ranges::all_of(who, showsResult); });
}

void Table::expectSettled(int who) {
    Device& device = devices[who];
    SCOPED_TRACE(fmt::format("device {} after {}", who, wire::toJson(audit.match())));
    const wire::Value& info = audit.match()["O"];
    const int seatCount = static_cast<int>(info["P"].asMap().size());
    const wire::Value seen = device.look();

    // People's names by place; the first is drawn in capitals, and a computer's is the server's choice.
    int ownPlace = 0;
    std::vector<std::string> names(seatCount);
    for (int seat = 1; seat <= seatCount; ++seat) {
        const int place = audit.placeOf(fmt::format("p{}", seat));
        ASSERT_GT(place, 0);
        const std::string uid = info[fmt::format("u{}", seat)].asString();
        if (uid == seen["uid"].asString())
            ownPlace = place;
        if (!uid.empty())
            names[place - 1] =
                place == ownPlace ? "You" : server.read(server::Db::Main, "U/" + uid)["n"].asString();
    }
    ASSERT_GT(ownPlace, 0);
    std::ranges::transform(names[0], names[0].begin(), [](unsigned char c) { return std::toupper(c); });
    std::erase(names, "");
    std::vector<std::string> shown = device.texts();
    std::erase_if(shown, [&](const std::string& text) { return std::ranges::count(names, text) == 0; });
    EXPECT_EQ(shown, names);
    EXPECT_EQ(device.showsPicture("winner.png"), ownPlace == 1);

    const wire::Value stats = statsOf(device);
    EXPECT_EQ(stats["c"], startingCoins - entryFee + prizeOf(ownPlace, seatCount));
    const int wins = ownPlace == 1;
    EXPECT_EQ(stats["M"], wire::Value(wire::Value::Map{{"p", 1}, {"w", wins}, {"s", wins}, {"bs", wins}}));
    EXPECT_EQ(seen["stats"]["c"], stats["c"]);
}

} // namespace test
