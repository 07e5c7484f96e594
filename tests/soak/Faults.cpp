#include "soak/Faults.h"

#include "support/RawClient.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <fmt/core.h>

namespace soak {

using test::Glance;

namespace {

// By moment.
constexpr const char* momentNames[] = {"search", "first move", "play", "end"};
constexpr double faultsPerSecond[] = {0.08, 0.15, 0.01, 0.25};

constexpr int freshMs = 2'000;

std::string deviceEvent(const Person& person, std::string_view event) {
    return fmt::format("device {} {}", person.index, event);
}

bool hasGoodLine(const test::Device& device) {
    return device.delayMs == 0 && !device.isCutOff();
}

/// A member may take over a seat whose turn is this old, by the server's clock.
constexpr int claimAfterMs = 30'000;
/// When the device of a search for a match with computers asks for them.
constexpr int botRequestMs = 10'000;

} // namespace

Faults::Faults(Run& soakRun, std::deque<Person>& everybody)
    : run(soakRun), people(everybody), losesPeople(run.chance(0.6)), roughness(run.chance(0.3) ? 4 : 1) {}

bool Faults::areFresh() const {
    return run.nowMs() - lastEventMs < freshMs;
}

void Faults::act() {
    if (hasLostAnswer()) {
        run.tell("the server has stored a write, and dies");
        std::exchange(onAnswerLost, nullptr)();
        stopServer();
    }
    while (!pending.empty() && pending.begin()->first <= run.nowMs())
        pending.extract(pending.begin()).mapped()();
    bringBackAfterEnds();
    for (Person& each : people)
        strikeAtTurns(each);

    Person& person = people[run.between(0, static_cast<int>(people.size()) - 1)];
    const auto moment = momentOf(person);
    // What is wrong already keeps its moment from passing, which must not heap faults up without end.
    const double seconds = run.table.frameMs / 1000.0 / static_cast<double>(1 + pending.size());
    if (moment && run.chance(faultsPerSecond[*moment] * roughness * seconds))
        strike(person, *moment);
}

std::optional<Faults::Moment> Faults::momentOf(const Person& person) {
    const Glance& seen = person.device.glance();
    if (seen.screen != Glance::Game)
        return seen.screen == Glance::Result ? std::optional(End) : std::nullopt;
    const test::MatchAudit* match = run.table.auditOf(seen.matchKey);
    if (!match)
        return Search;
    if (match->isOver() || match->isAboutToFinish())
        return End;
    return seen.moveCount < 1 ? FirstMove : Play;
}

void Faults::strike(Person& person, Moment moment) {
    using Fault = std::string (Faults::*)(Person&);
    constexpr Fault passing[] = {&Faults::delay,
                                 &Faults::cut,
                                 &Faults::sever,
                                 &Faults::minimise,
                                 &Faults::silence,
                                 &Faults::killServer,
                                 &Faults::killServerInWrite,
                                 &Faults::backdate};
    constexpr Fault forGoodFaults[] = {&Faults::leave, &Faults::kill, &Faults::killUntilEnd};
    const bool forGood = losesPeople && run.chance((moment == Play ? 0.06 : 0.15) / roughness);
    const Fault fault = forGood ? forGoodFaults[run.between(0, std::size(forGoodFaults) - 1)]
                                : passing[run.between(0, std::size(passing) - 1)];
    const std::string name = (this->*fault)(person);
    if (name.empty())
        return;
    note(person, name);
    const auto count = [=, this] {
        run.count(fmt::format("faults: {}", name));
        run.count(fmt::format("faults by moment: {}", momentNames[moment]));
    };
    if (fault == &Faults::leave)
        person.onExitConfirmed = count;
    else if (fault == &Faults::killServerInWrite)
        onAnswerLost = count;
    else
        count();
}

void Faults::note(Person& person, const std::string& name) {
    lastEventMs = run.nowMs();
    run.tell(deviceEvent(person, fmt::format("({}): {}", person.device.glance().seat, name)));
}

void Faults::strikeAtTurns(Person& person) {
    const Glance& seen = person.device.glance();
    const auto drawOnce = [&](const std::string& fault, double probability) {
        const auto [drawn, isNew] = drawnAtAsk.try_emplace({person.index, fault}, -1);
        return std::exchange(drawn->second, person.asks) != person.asks && run.chance(probability);
    };
    const bool searches = seen.screen == Glance::Game && seen.matchKey.empty() && !person.wantsToLeave;
    using Fault = std::string (Faults::*)(Person&);
    Fault fault = nullptr;
    if (seen.screen == Glance::Home && person.wantsMatch() && person.claims.size() < 2 &&
        hasGoodLine(person.device) && drawOnce("menu", 0.2))
        fault = &Faults::claimBeforeSearch;
    else if (searches && isMatchDue(person) && drawOnce("due", 0.6))
        fault = run.chance(0.5) && person.claims.size() < 2 && hasGoodLine(person.device)
                    ? &Faults::claimWhileMatched
                    : &Faults::giveUpAsMatched;
    else if (seen.creditsWaiting > 0 && drawOnce("credit", 0.4))
        fault = &Faults::killAsItCredits;
    if (!fault)
        return;
    const std::string name = (this->*fault)(person);
    note(person, name);
    run.count(fmt::format("faults: {}", name));
}

/// Just as the last request of a quick match has been sent, a search with computers asks for them, or a
/// room is full, so that its creator is about to start it.
bool Faults::isMatchDue(const Person& person) const {
    if (run.kind == Run::Room)
        return person.index > 0 && isRoomFull();
    if (run.kind == Run::WithComputers)
        return std::abs(run.nowMs() - person.lastAskedMs() - botRequestMs) <= 1'000;
    return std::ranges::all_of(people, [](const Person& other) {
        const Glance& seen = other.device.glance();
        return seen.screen == Glance::Game && seen.matchKey.empty();
    });
}

bool Faults::isRoomFull() const {
    if (run.roomId.empty() || !run.table.isServerUp())
        return false;
    const wire::Value room = run.table.server.read(server::Db::Lobby, "R/" + run.roomId);
    const std::int64_t seats = room["n"].asInt();
    for (int seat = 1; seat <= seats; ++seat)
        if (room[fmt::format("p{}", seat)].asString().empty())
            return false;
    return seats >= 2 && room["s"] == 0;
}

void Faults::bringBackAfterEnds() {
    for (auto waiting = returnsAfterEnd.begin(); waiting != returnsAfterEnd.end();) {
        const test::MatchAudit* match = run.table.auditOf(waiting->first);
        if (match && !match->isOver()) {
            ++waiting;
            continue;
        }
        Person& person = *waiting->second;
        after(run.between(0, 60'000), deviceEvent(person, "starts again after the end of its match"),
              [&] { relaunch(person); });
        waiting = returnsAfterEnd.erase(waiting);
    }
}

/// Round the game's own limits: a frame, the 15 s of a turn or a loader, the 32 s of a claim, and now and
/// then the 10 minutes of an idle match.
int Faults::drawDurationMs() {
    constexpr int limitsMs[] = {0, 2'000, 12'000, 20'000, 40'000, 120'000};
    if (run.chance(0.01))
        return 660'000;
    const int range = run.between(1, std::size(limitsMs) - 1);
    return run.between(limitsMs[range - 1], limitsMs[range]);
}

void Faults::after(int delayMs, const std::string& event, std::function<void()> action) {
    pending.emplace(run.nowMs() + delayMs, [this, event, action = std::move(action)] {
        lastEventMs = run.nowMs();
        run.tell(event);
        action();
    });
}

std::string Faults::delay(Person& person) {
    test::Device& device = person.device;
    if (!hasGoodLine(device))
        return {};
    device.delayMs = run.between(1'500, run.chance(0.7) ? 8'000 : slowestLineMs);
    after(device.delayMs + drawDurationMs(), deviceEvent(person, "is quick again"),
          [&] { device.delayMs = 0; });
    return "line delayed";
}

std::string Faults::cut(Person& person) {
    test::Device& device = person.device;
    if (!hasGoodLine(device))
        return {};
    device.setCutOff(true);
    after(drawDurationMs(), deviceEvent(person, "has its line back"), [&] { device.setCutOff(false); });
    return "line cut";
}

/// The line falls silent, and it takes the device a while to notice.
std::string Faults::sever(Person& person) {
    test::Device& device = person.device;
    if (!hasGoodLine(device))
        return {};
    device.delayMs = std::numeric_limits<int>::max();
    after(run.between(1, run.chance(0.7) ? 3'000 : 15'000), deviceEvent(person, "notices"), [&] {
        device.sever();
        if (run.table.isServerUp())
            run.table.server.runDue();
        device.delayMs = 0;
        after(drawDurationMs(), deviceEvent(person, "has its line back"), [&] { device.setCutOff(false); });
    });
    return "line cut with answers lost";
}

std::string Faults::minimise(Person& person) {
    test::Device& device = person.device;
    if (device.isMinimised())
        return {};
    device.setMinimised(true);
    after(drawDurationMs(), deviceEvent(person, "is restored"), [&] { device.setMinimised(false); });
    return "minimised";
}

std::string Faults::silence(Person& person) {
    test::Device& device = person.device;
    if (!std::exchange(device.attentive, false))
        return {};
    after(10'000 + drawDurationMs(), deviceEvent(person, "is tapped again"),
          [&] { device.attentive = true; });
    return "player silent";
}

std::string Faults::leave(Person& person) {
    if (person.device.glance().screen != Glance::Game || std::exchange(person.wantsToLeave, true))
        return {};
    return "player left";
}

std::string Faults::kill(Person& person) {
    person.device.kill();
    person.comesBack = person.seatsTaken == 0 || run.chance(0.5);
    if (person.comesBack)
        after(drawDurationMs(), deviceEvent(person, "starts again"), [&] { relaunch(person); });
    return "device killed";
}

std::string Faults::killUntilEnd(Person& person) {
    const std::string matchKey = person.device.glance().matchKey;
    if (matchKey.empty())
        return {};
    person.device.kill();
    person.comesBack = true;
    returnsAfterEnd.emplace(matchKey, &person);
    return "device killed until its match is over";
}

/// Between settling a prize or a reward and hearing that its credit has landed: on a held line before the
/// credit leaves, on a good one as its answer comes in.
std::string Faults::killAsItCredits(Person& person) {
    const bool held = !hasGoodLine(person.device);
    person.device.kill();
    person.comesBack = true;
    after(drawDurationMs(), deviceEvent(person, "starts again"), [&] { relaunch(person); });
    return held ? "device killed with a credit on a held line" : "device killed as its credit is answered";
}

void Faults::relaunch(Person& person) {
    person.comesBack = false;
    person.device.launch(run.nowMs());
}

std::string Faults::killServer(Person&) {
    if (!run.table.isServerUp() || onAnswerLost)
        return {};
    stopServer();
    return "server killed";
}

std::string Faults::killServerInWrite(Person&) {
    if (!run.table.isServerUp() || run.table.server.losesNextAnswer.exchange(true))
        return {};
    return "server killed before its answer";
}

void Faults::stopServer() {
    run.table.stopServer();
    after(drawDurationMs(), "the server is back", [this] { run.table.startServer(); });
}

/// A move or a claim that the server must refuse, sent by the person's user as a raw client would.
std::string Faults::backdate(Person& person) {
    const Glance& seen = person.device.glance();
    const test::MatchAudit* match = run.table.auditOf(seen.matchKey);
    if (!match || match->isOver() || !run.table.isServerUp() || seen.seat.empty())
        return {};
    const wire::Value& latest = match->match();
    const std::string toMove = match->seatToMove(), path = "G/" + match->key;
    const std::int64_t nowMs = run.nowMs(), turnMs = latest["M"]["t"].asInt();
    test::RawClient member(run.table.server.port(), match->db, person.device.token());

    std::string name;
    wire::Status status = wire::Status::Ok;
    if (!toMove.empty() && (toMove == seen.seat || match->entry(toMove)["z"] == seen.seat)) {
        // The move is good but for its date: an hour back, a minute ahead, or that of the last move.
        const std::int64_t dates[] = {nowMs - 3'600'000, nowMs + 60'000, turnMs};
        const std::int64_t date = dates[run.between(0, turnMs == nowMs ? 1 : 2)];
        wire::Value move = latest["M"].with({"c"}, latest["M"]["c"].asInt() + 1).with({"t"}, date);
        status = member.set(path + "/M", move);
        name = "move dated by the mover";
    } else if (!toMove.empty() && nowMs - turnMs < claimAfterMs) {
        status = member.update(path + "/O/P/" + toMove, wire::Value::Map{{"b", 1}, {"z", seen.seat}});
        name = "seat claimed before its time";
    } else {
        return {};
    }
    if (status != wire::Status::Denied && !member.closed)
        run.fail(fmt::format("the server answers {} to a {}", static_cast<int>(status), name));
    return name;
}

void Faults::holdLineForReward(Person& person, int longestMs) {
    test::Device& device = person.device;
    device.delayMs = run.between(longestMs / 2, longestMs);
    person.wantsReward = true;
    after(device.delayMs + run.between(0, 20'000), deviceEvent(person, "is quick again"),
          [&] { device.delayMs = 0; });
}

/// The prize is drawn in the menu while the line holds back what the device sends, the request that
/// follows included.
std::string Faults::claimBeforeSearch(Person& person) {
    holdLineForReward(person, 12'000);
    return "reward claimed before a search";
}

/// The person gives up just as the match is made, and claims a prize in the menu while the line holds
/// back the news of the entry fee that the server may have taken: the way out and the spin take a while.
std::string Faults::claimWhileMatched(Person& person) {
    holdLineForReward(person, 60'000);
    person.wantsToLeave = true;
    return "reward claimed while the match starts";
}

std::string Faults::giveUpAsMatched(Person& person) {
    person.wantsToLeave = true;
    return run.kind == Run::Room ? "room left as it is started" : "search given up as the match is made";
}

} // namespace soak
