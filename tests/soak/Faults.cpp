#include "soak/Faults.h"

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
                                 &Faults::killServerInWrite};
    const bool forGood = losesPeople && run.chance((moment == Play ? 0.06 : 0.15) / roughness);
    const Fault fault = forGood ? run.chance(0.5) ? &Faults::leave : &Faults::kill
                                : passing[run.between(0, std::size(passing) - 1)];
    const std::string name = (this->*fault)(person);
    if (name.empty())
        return;
    lastEventMs = run.nowMs();
    run.tell(deviceEvent(person, fmt::format("({}): {}", person.device.glance().seat, name)));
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
    if (person.seatsTaken == 0 || run.chance(0.5))
        after(drawDurationMs(), deviceEvent(person, "starts again"),
              [&] { person.device.launch(run.nowMs()); });
    return "device killed";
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

} // namespace soak
