/*
 * Drives real games and one server along a single clock, which the server keeps, and checks each
 * stored match against what the devices show. step() moves that clock, lets the devices run a
 * frame and hands the server's changes to the audits; the menu and match helpers pass time by way
 * of it alone. After a failed check step() returns at once, so helpers that follow a failure run
 * out without passing time.
 */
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

} // namespace

// Shares are percentages of all entry fees together, for two to four seats. With four the pot is
// 4000 and the places get 2000, 1200, 800 and 0; had the holder of place 3 left, place 1 would get
// 2800.
std::int64_t Table::prizeOf(int place, const MatchAudit& match) {
    constexpr int percent[3][4] = {{100, 0}, {70, 30, 0}, {50, 30, 20, 0}};
    const int seatCount = match.seatCount();
    const auto share = [&](int at) { return entryFee * seatCount * percent[seatCount - 2][at - 1] / 100; };
    const auto holderLeft = [&](int at) {
        const std::string& seat = match.match()["O"]["W"][fmt::format("w{}", at)].asString();
        return match.entry(seat)["s"] == 3;
    };
    if (place > 1)
        return holderLeft(place) ? 0 : share(place);
    std::int64_t prize = share(1);
    for (int at = 2; at <= seatCount; ++at)
        prize += holderLeft(at) ? share(at) : 0;
    return prize;
}

Table::Table(int deviceCount, std::uint32_t seed) {
    // Each launch of a device takes the next seed.
    constexpr std::uint32_t seedsPerDevice = 100, seedsPerTable = 1000;
    server.keepChanges();
    // Seed 1 starts the first device at 1000 and the second at 1100, so seeds stay apart for up to
    // ten devices with up to a hundred launches each.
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
        for (Device& device : devices) {
            device.beginStep(nowMs(), frameMs);
            // Waiting here lets one device finish its step before the next begins, which fixes the
            // order in which the server hears them.
            if (!racing)
                device.endStep();
        }
        if (racing)
            std::ranges::for_each(devices, &Device::endStep);
        auditMatches();
    }
}

// The condition is tried before the first step and once more at the deadline: at 1000 ms a frame,
// 60 s allow 60 steps. The failure check is needed because step() then leaves the clock alone and
// the deadline would never come.
bool Table::stepUntil(const std::function<bool()>& condition, int limitSeconds) {
    for (const std::int64_t deadline = nowMs() + 1000LL * limitSeconds; !condition(); step())
        if (nowMs() >= deadline || testing::Test::HasFailure())
            return false;
    return true;
}

// For the newest match this points to `audit` itself, which the next match takes over, so look it
// up again after a step rather than keep it.
MatchAudit* Table::auditOf(const std::string& matchKey) {
    if (const auto found = earlierAudits.find(matchKey); found != earlierAudits.end())
        return &found->second;
    // Before the first match `audit.key` is empty too, and an empty key would match it without the
    // first test.
    return !matchKey.empty() && matchKey == audit.key ? &audit : nullptr;
}

void Table::auditMatches() {
    for (const auto& [change, timeMs] : server.takeChanges()) {
        if (change.record.table == "G" && !change.after.isNull()) {
            if (!auditOf(change.record.key)) {
                // A key not met before starts a new match. The current audit moves to the earlier
                // ones, where late changes to its match still find it.
                if (const std::string key = audit.key; !key.empty())
                    earlierAudits[key] = std::exchange(audit, {});
                audit.key = change.record.key;
                audit.db = change.record.db;
            }
            auditOf(change.record.key)->observe(change.after, timeMs);
        }
        // Called after the audit has observed the change, so the listener can already ask the
        // audit about it.
        if (onChange)
            onChange(change);
    }
    // Devices come after the whole batch, because compare() fails a device whose move count is
    // ahead of the audit's.
    for (const Device& device : devices)
        if (const MatchAudit* match = auditOf(device.glance().matchKey))
            match->compare(device.glance());
}

void Table::stopServer() {
    server.stop();
    serverIsUp = false;
}

void Table::startServer() {
    server.start();
    serverIsUp = true;
    lastStartMs = nowMs();
}

wire::Value Table::statsOf(Device& device) {
    return server.read(server::Db::Main, "S/" + device.uid());
}

void Table::awaitButton() {
    // It goes down in one frame, and comes up and answers in the next.
    constexpr int pressMs = 150;
    // Rounds the press up to whole frames, once for going down and once for coming up: 2 frames at
    // 1000 ms, but 6 at 50 ms.
    step(2 * ((pressMs + frameMs - 1) / frameMs));
}

void Table::tapAll(const std::vector<int>& who, void (Device::*tap)(const std::string&),
                   const std::string& target) {
    // No step comes between the taps, so they all fall in one frame, in the order of `who`.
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
    // The topmost text of five or more digits and nothing else is the id; shorter numbers are
    // passed over. The size test also keeps out the empty text, for which isDigits() is true.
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
    confirmExit(who);
    awaitButton();
}

void Table::confirmExit(int who) {
    Device& device = devices[who];
    // The audit has to know before the tap, since the turn that the leaver hands on may be stored
    // within the next step.
    if (MatchAudit* match = auditOf(device.glance().matchKey))
        match->expectLeave(device.uid());
    device.tapText("YES");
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

int Table::expectRanking(int who, const MatchAudit& match) {
    Device& device = devices[who];
    SCOPED_TRACE(fmt::format("device {} after {}", who, wire::toJson(match.match())));

    // People's names by place; the first is drawn in capitals, and a computer's is the server's choice.
    int ownPlace = 0;
    std::vector<std::string> names(match.seatCount());
    for (int seat = 1; seat <= match.seatCount(); ++seat) {
        const std::string seatKey = fmt::format("p{}", seat), uid = match.uidOf(seatKey);
        const int place = match.placeOf(seatKey);
        EXPECT_GT(place, 0);
        if (uid == device.uid())
            ownPlace = place;
        if (!uid.empty() && place > 0)
            names[place - 1] =
                place == ownPlace ? "You" : server.read(server::Db::Main, "U/" + uid)["n"].asString();
    }
    std::ranges::transform(names[0], names[0].begin(), [](unsigned char c) { return std::toupper(c); });
    std::erase(names, "");
    // Keeps just the texts that are expected names, so other labels do not matter, while a wrong
    // order, a gap or a name shown twice still fails.
    std::vector<std::string> shown = device.texts();
    std::erase_if(shown, [&](const std::string& text) { return std::ranges::count(names, text) == 0; });
    EXPECT_EQ(shown, names);
    EXPECT_EQ(device.showsPicture("winner.png"), ownPlace == 1);
    return ownPlace;
}

void Table::expectSettled(int who) {
    Device& device = devices[who];
    const int ownPlace = expectRanking(who, audit);
    ASSERT_GT(ownPlace, 0);
    SCOPED_TRACE(fmt::format("device {} in place {}", who, ownPlace));

    const wire::Value stats = statsOf(device);
    // In a match of two the winner ends with 5000 - 1000 + 2000 = 6000 and the loser with 4000; a
    // fee or prize booked twice would miss that.
    EXPECT_EQ(stats["c"], startingCoins - entryFee + prizeOf(ownPlace, audit));
    const int wins = ownPlace == 1;
    EXPECT_EQ(stats["M"], wire::Value(wire::Value::Map{{"p", 1}, {"w", wins}, {"s", wins}, {"bs", wins}}));
    EXPECT_EQ(device.look()["stats"]["c"], stats["c"]);
}

} // namespace test
