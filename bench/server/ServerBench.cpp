// The zimo-server program under load on loopback, with its data on disk, beside a bare relay.

#include "Table.h"
#include "server/Load.h"
#include "server/ProcessorTime.h"
#include "server/WalletWrites.h"
#include "server/data/Accounts.h"
#include "server/data/Economy.h"
#include "server/data/Store.h"
#include "server/matches/NewMatch.h"
#include "support/RawClient.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"

#include <array>
#include <fstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {
namespace {

using namespace std::chrono_literals;
using server::Db;

constexpr int manyMatches = 2000;
constexpr int fewMatches = 100;
constexpr int warmUpSeconds = 2;
constexpr int measuredSeconds = 20;

struct Figures {
    double medianUs;
    double p99Us;
    double cpuUsPerWrite;
    double residentKb;
};

struct SeededMatch {
    std::string key;
    std::array<server::Credentials, 2> users;
};

double residentKb(pid_t process) {
    double pages = 0;
    std::ifstream(fmt::format("/proc/{}/statm", process)) >> pages >> pages;
    return pages * getpagesize() / 1024;
}

Figures measure(Load& load, pid_t process) {
    load.play(warmUpSeconds);
    const double cpuBefore = cpuUs(process);
    const std::vector<double> latencies = load.play(measuredSeconds);
    return {percentile(latencies, 50), percentile(latencies, 99),
            (cpuUs(process) - cpuBefore) / latencies.size(), residentKb(process)};
}

std::vector<SeededMatch> seedMatches(const std::string& dataDir, int count) {
    server::Databases databases;
    std::string error;
    const auto store = server::openStore(dataDir, true, databases, error);
    server::fillDefaultSettings(databases);
    std::vector<SeededMatch> matches(count);
    for (SeededMatch& match : matches) {
        server::NewMatch request{Db::Main, 1, 2, {}};
        for (server::Credentials& user : match.users) {
            user = server::signUpGuest(databases);
            databases.put(server::statsOf(user.uid), {"c"}, 5000);
            request.people.push_back({user.uid, "Player", "1", "IN"});
        }
        match.key = server::openMatch(databases, request, 0).key;
    }
    if (!store || !store->write(databases.journal()))
        fail("cannot write the matches. " + error);
    return matches;
}

/// Listens to all that a device in a match does.
test::RawWebSocket connectDevice(uint16_t port, const server::Credentials& user, const std::string& key) {
    test::RawClient client(port, Db::Main, user.token);
    for (const char* node : {"c", "M"})
        client.listen(fmt::format("S/{}/{}", user.uid, node));
    for (const char* node : {"s", "O/W", "M", "O/P", "D", "C/m1", "C/m2"})
        client.listen(fmt::format("G/{}/{}", key, node));
    return std::move(client.webSocket);
}

Figures measureServer(int matchCount) {
    const test::TempFolder folder;
    const std::vector<SeededMatch> matches = seedMatches(folder.path(), matchCount);
    const test::ServerProcess server(folder.path());
    Load load;
    for (const auto& [key, users] : matches) {
        load.addMatch(key, connectDevice(server.port(), users[0], key),
                      connectDevice(server.port(), users[1], key));
        load.poll();
    }
    return measure(load, server.pid());
}

Figures measureRelay(int matchCount) {
    const test::ServerProcess relay(std::vector<std::string>{ZIMO_RELAY_PROGRAM});
    Load load;
    for (int match = 0; match < matchCount; ++match) {
        const std::string key = fmt::format("{:020}", match);
        load.addMatch(key, {relay.port(), '/' + key}, {relay.port(), '/' + key});
    }
    return measure(load, relay.pid());
}

double emptyServerKb() {
    const test::TempFolder folder;
    return residentKb(test::ServerProcess(folder.path()).pid());
}

/// No server that stores a write before it tells of it can answer sooner than this.
std::vector<double> measureDiskSyncsUs() {
    const test::TempFolder folder;
    const int file = open((folder / "probe").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string page(4096, 'x');
    std::vector<double> times(5000);
    for (double& time : times) {
        const Clock::time_point start = Clock::now();
        if (pwrite(file, page.data(), page.size(), 0) < 0 || fdatasync(file) != 0)
            fail("cannot write to the disk");
        time = (Clock::now() - start) / 1.0us;
    }
    close(file);
    return times;
}

void raiseDescriptorLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur < 2 * manyMatches + 100)
        fail("a process may not open enough sockets");
}

void run() {
    raiseDescriptorLimit();
    const Figures relay = measureRelay(manyMatches);
    const Figures many = measureServer(manyMatches);
    const Figures few = measureServer(fewMatches);
    const std::vector<double> syncsUs = measureDiskSyncsUs();
    const double kbPerConnection = (many.residentKb - emptyServerKb()) / (2 * manyMatches);

    const auto us = [](double time, const char* of = "") { return fmt::format("{:.0f} µs{}", time, of); };
    printRow("server, 2,000 matches: write to opponent's event, 99th percentile", us(many.p99Us),
             us(relay.p99Us, ", bare relay"), "at most 2 times", many.p99Us <= 2 * relay.p99Us);
    printRow("the same, median", us(many.medianUs), us(relay.medianUs, ", bare relay"));
    printRow("one page synced to this disk, median and 99th percentile",
             us(percentile(syncsUs, 50)) + ", " + us(percentile(syncsUs, 99)));
    printRow("server: memory per connection, its match included", fmt::format("{:.1f} KB", kbPerConnection),
             "", "at most 40 KB", kbPerConnection <= 40);
    printRow("server, 2,000 matches: processor time per write", us(many.cpuUsPerWrite),
             us(few.cpuUsPerWrite, ", 100 matches"), "at most 1.5 times",
             many.cpuUsPerWrite <= 1.5 * few.cpuUsPerWrite);
    measureWalletWrites();
}

} // namespace
} // namespace bench

int main() {
    bench::run();
}
