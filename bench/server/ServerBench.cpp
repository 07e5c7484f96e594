// The zimo-server program under load on loopback, with its data on disk, beside a bare relay and beside
// the same relay that syncs each frame to the disk before it sends it.

#include "Table.h"
#include "server/Load.h"
#include "server/ProcessorTime.h"
#include "server/ThreadTimes.h"
#include "server/WalletWrites.h"
#include "server/data/Accounts.h"
#include "server/data/Economy.h"
#include "server/data/Store.h"
#include "server/matches/NewMatch.h"
#include "support/RawClient.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {
namespace {

using namespace std::chrono_literals;
using server::Db;

constexpr int manyMatches = 2000;
constexpr int mostMatches = 10'000;
/// Descriptors that either process needs besides its connections.
constexpr int otherDescriptors = 40;
/// What one thread of the load can play without adding to the latency that it measures.
constexpr int matchesPerLoadThread = 2500;
constexpr int warmUpSeconds = 2;
constexpr int measuredSeconds = 20;

struct Figures {
    double medianUs;
    double p99Us;
    double cpuUsPerWrite;
    double residentKb;
    double loadCpuUsPerWrite; ///< The load's own, all its threads together.
    size_t loadThreads;
    double writes;
    std::vector<ThreadTimes> threadsBefore, threadsAfter; ///< The server's, over the measured part.
};

using Loads = std::vector<std::unique_ptr<Load>>;

struct SeededMatch {
    std::string key;
    std::array<server::Credentials, 2> users;
};

double ownCpuUs() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return time.tv_sec * 1e6 + time.tv_nsec / 1e3;
}

double residentKb(pid_t process) {
    double pages = 0;
    std::ifstream(fmt::format("/proc/{}/statm", process)) >> pages >> pages;
    return pages * getpagesize() / 1024;
}

/// Each load on a thread of its own, their writes interleaved.
std::vector<double> playAll(const Loads& loads, int seconds) {
    std::vector<std::vector<double>> parts(loads.size());
    {
        std::vector<std::jthread> threads;
        for (size_t i = 0; i < loads.size(); ++i) {
            const Clock::duration lag = 1s * i / (2 * loads[i]->size() * loads.size());
            threads.emplace_back([&, i, lag] { parts[i] = loads[i]->play(seconds, lag); });
        }
    }
    std::vector<double> latencies;
    for (const std::vector<double>& part : parts)
        latencies.insert(latencies.end(), part.begin(), part.end());
    return latencies;
}

Figures measure(const Loads& loads, pid_t process) {
    playAll(loads, warmUpSeconds);
    const double cpuBefore = cpuUs(process);
    const double ownCpuBefore = ownCpuUs();
    std::vector<ThreadTimes> threadsBefore = threadTimes(process);
    const std::vector<double> latencies = playAll(loads, measuredSeconds);
    const double writes = latencies.size();
    return {percentile(latencies, 50),
            percentile(latencies, 99),
            (cpuUs(process) - cpuBefore) / writes,
            residentKb(process),
            (ownCpuUs() - ownCpuBefore) / writes,
            loads.size(),
            writes,
            std::move(threadsBefore),
            threadTimes(process)};
}

/// `connect(load, first, count)` adds those matches to the load. The loads connect at once.
template <typename Connect>
Loads makeLoads(int matchCount, int threads, Connect connect) {
    Loads loads;
    std::vector<std::jthread> connecting;
    for (int i = 0; i < threads; ++i) {
        Load& load = *loads.emplace_back(std::make_unique<Load>());
        const int first = matchCount * i / threads;
        connecting.emplace_back([&load, first, count = matchCount * (i + 1) / threads - first, &connect] {
            connect(load, first, count);
        });
    }
    return loads;
}

std::vector<SeededMatch> seedMatches(const std::string& dataDir, int count) {
    server::Databases databases;
    std::string error;
    const auto store = server::openStore(dataDir, {}, databases, error);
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

/// Ends the program unless the folder holds every move that the loads had acknowledged.
void checkStored(const std::string& dataDir, const Loads& loads) {
    server::Databases databases;
    std::string error;
    if (!server::openStore(dataDir, {.syncToDisk = false}, databases, error))
        fail(error);
    for (const auto& load : loads) {
        for (const auto& [key, moves] : load->movesMade()) {
            if (databases.readNode(Db::Main, {"G", key, "M", "c"}).asInt() != static_cast<int64_t>(moves))
                fail("a move was lost");
        }
    }
}

/// With `checked`, the server is killed at the end and its folder checked for every acknowledged move.
Figures measureServer(int matchCount, bool checked = false,
                      const std::string& program = ZIMO_SERVER_PROGRAM) {
    const test::TempFolder folder;
    const std::vector<SeededMatch> matches = seedMatches(folder.path(), matchCount);
    test::ServerProcess server({program, "--listen", "127.0.0.1:0", "--data-dir", folder.path()});
    const int threads = (matchCount + matchesPerLoadThread - 1) / matchesPerLoadThread;
    const Loads loads = makeLoads(matchCount, threads, [&](Load& load, int first, int count) {
        for (int match = first; match < first + count; ++match) {
            const auto& [key, users] = matches[match];
            load.addMatch(key, connectDevice(server.port(), users[0], key),
                          connectDevice(server.port(), users[1], key));
            load.poll();
        }
    });
    const Figures figures = measure(loads, server.pid());
    if (checked) {
        for (const auto& load : loads)
            load->finish();
        server.end(SIGKILL);
        checkStored(folder.path(), loads);
    }
    return figures;
}

/// With `syncing`, the relay stores each frame on the disk before it sends it.
Figures measureRelay(int matchCount, bool syncing = false) {
    const test::TempFolder folder;
    std::vector<std::string> command{ZIMO_RELAY_PROGRAM};
    if (syncing)
        command.insert(command.end(), {"--sync-to", folder.path()});
    const test::ServerProcess relay(command);
    const Loads loads = makeLoads(matchCount, 1, [&](Load& load, int first, int count) {
        for (int match = first; match < first + count; ++match) {
            const std::string key = fmt::format("{:020}", match);
            load.addMatch(key, {relay.port(), '/' + key}, {relay.port(), '/' + key});
        }
    });
    const Figures figures = measure(loads, relay.pid());
    if (syncing && !test::readFile(folder / "frames").starts_with(R"({"id":0,)"))
        fail("the relay stored no frames");
    return figures;
}

double emptyServerKb(const std::string& program) {
    const test::TempFolder folder;
    return residentKb(
        test::ServerProcess({program, "--listen", "127.0.0.1:0", "--data-dir", folder.path()}).pid());
}

/// The server's instructions per write as callgrind counts them, its threads together. Unlike its
/// processor time, the count stays the same however busy the machine is, so a change to the work of
/// a write can be judged where timings are noise; it still moves a little with how the writes fall into
/// batches, so two builds are best compared in turn, in one run.
void countInstructions(const std::string& program, int matchCount, int seconds) {
    const test::TempFolder folder;
    const std::vector<SeededMatch> matches = seedMatches(folder.path(), matchCount);
    const std::string counts = folder / "callgrind.out";
    const test::ServerProcess server(std::vector<std::string>{
        "valgrind", "--tool=callgrind", "--separate-threads=yes", "--log-file=/dev/null",
        "--callgrind-out-file=" + counts, program, "--listen", "127.0.0.1:0", "--data-dir", folder.path()});
    Load load;
    for (const auto& [key, users] : matches)
        load.addMatch(key, connectDevice(server.port(), users[0], key),
                      connectDevice(server.port(), users[1], key));
    load.play(warmUpSeconds);
    const auto control = [&](const char* command) {
        if (std::system(
                fmt::format("callgrind_control {} {} >/dev/null 2>&1", command, server.pid()).c_str()) != 0)
            fail("callgrind_control failed");
    };
    control("--zero");
    const double writes = load.play(seconds).size();
    load.finish();
    control("--dump");
    // The dump after the zero holds the measured part alone, a file for each thread. The hub's thread
    // is the one that applies the writes.
    double instructions = 0;
    double hubInstructions = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
        if (!file.path().filename().string().starts_with("callgrind.out.1-"))
            continue;
        std::ifstream dump(file.path());
        double summary = 0;
        bool isHub = false;
        for (std::string line; std::getline(dump, line);) {
            if (line.starts_with("summary: "))
                summary = std::stod(line.substr(9));
            isHub = isHub || line.find("server::Hub::write(") != std::string::npos;
        }
        instructions += summary;
        hubInstructions += isHub ? summary : 0;
        // For callgrind_annotate, where the counts are to be read by function.
        if (const char* keep = std::getenv("ZIMO_CALLGRIND_KEEP"); keep && isHub)
            std::filesystem::copy_file(file.path(), std::filesystem::path(keep) / "callgrind.out.hub",
                                       std::filesystem::copy_options::overwrite_existing);
    }
    if (instructions == 0 || hubInstructions == 0)
        fail("callgrind wrote no counts");
    printRow(fmt::format("{} under callgrind, {} matches: instructions per write, all threads and the hub's",
                         program, matchCount),
             fmt::format("{:.0f}, {:.0f}", instructions / writes, hubInstructions / writes));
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

/// Each connection is a descriptor in both processes, and the server inherits the limit. Returns how
/// many matches fit, at most `mostMatches`.
int raiseDescriptorLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur < 2 * manyMatches + otherDescriptors)
        fail("a process may not open enough sockets");
    return static_cast<int>(std::min<rlim_t>(mostMatches, (limit.rlim_cur - otherDescriptors) / 2));
}

/// 10000 as "10,000".
std::string withCommas(int number) {
    std::string text = std::to_string(number);
    for (int at = static_cast<int>(text.size()) - 3; at > 0; at -= 3)
        text.insert(at, ",");
    return text;
}

void run(const std::string& program) {
    const int mostFitting = raiseDescriptorLimit();
    const Figures relay = measureRelay(manyMatches);
    const Figures many = measureServer(manyMatches, false, program);
    const std::vector<double> syncsUs = measureDiskSyncsUs();
    const Figures syncingRelay = measureRelay(manyMatches, true);
    const Figures most = measureServer(mostFitting, true, program);
    const double kbPerConnection = (most.residentKb - emptyServerKb(program)) / (2 * mostFitting);
    const std::string mostName = withCommas(mostFitting) + " matches";

    const auto us = [](double time, const char* of = "") { return fmt::format("{:.0f} µs{}", time, of); };
    const double syncP99Us = percentile(syncsUs, 99);
    printRow("server, 2,000 matches: write to opponent's event, 99th percentile", us(many.p99Us),
             us(relay.p99Us, ", bare relay"), "at most the relay's plus two syncs",
             many.p99Us <= relay.p99Us + 2 * syncP99Us);
    printRow("the same, median", us(many.medianUs), us(relay.medianUs, ", bare relay"));
    printRow("one page synced to this disk, median and 99th percentile",
             us(percentile(syncsUs, 50)) + ", " + us(syncP99Us));
    printRow("server, 2,000 matches: processor time per write", us(many.cpuUsPerWrite),
             us(relay.cpuUsPerWrite, ", bare relay"), "under 50 µs", many.cpuUsPerWrite < 50);
    printRow("the relay that syncs before it sends, 2,000 matches: write to opponent's event, median and "
             "99th percentile",
             us(syncingRelay.medianUs) + ", " + us(syncingRelay.p99Us),
             us(relay.medianUs) + ", " + us(relay.p99Us, ", bare relay"));
    printRow("the relay that syncs before it sends, 2,000 matches: processor time per write",
             us(syncingRelay.cpuUsPerWrite), us(relay.cpuUsPerWrite, ", bare relay"));
    printRow("server, " + mostName + ": write to opponent's event, 99th percentile, no write lost",
             us(most.p99Us), "", "under 10 ms", most.p99Us < 10'000);
    printRow("the same, median; processor time per write", us(most.medianUs) + "; " + us(most.cpuUsPerWrite));
    printRow("server, " + mostName + ": memory per connection, its match included",
             fmt::format("{:.1f} KB", kbPerConnection), "", "under 40 KB", kbPerConnection < 40);
    printRow("the load at " + mostName + ": its threads, and their processor time per write",
             fmt::format("{}, {:.0f} µs", most.loadThreads, most.loadCpuUsPerWrite));
    measureWalletWrites(program);
}

/// Where the processor time of a write goes at 2,000 matches, thread by thread, beside the relay's.
void measureThreads(const std::vector<std::string>& programs) {
    raiseDescriptorLimit();
    const auto rows = [](const std::string& program, const Figures& figures) {
        printRow(program + " at 2,000 matches: processor time per write; median, 99th percentile",
                 fmt::format("{:.0f} µs; {:.0f} µs, {:.0f} µs", figures.cpuUsPerWrite, figures.medianUs,
                             figures.p99Us));
        printThreadRows(program, figures.threadsBefore, figures.threadsAfter, figures.writes);
    };
    rows("the bare relay", measureRelay(manyMatches));
    rows("the relay that syncs before it sends", measureRelay(manyMatches, true));
    for (const std::string& program : programs)
        rows(program, measureServer(manyMatches, false, program));
}

/// The largest load alone, for each program in turn, since it moves with the run more than the others.
void measureMost(const std::vector<std::string>& programs) {
    const int mostFitting = raiseDescriptorLimit();
    for (const std::string& program : programs) {
        const Figures most = measureServer(mostFitting, true, program);
        printRow(
            fmt::format("{} at {} matches: write to opponent's event, median and 99th percentile; "
                        "processor time per write",
                        program, withCommas(mostFitting)),
            fmt::format("{:.0f} µs, {:.0f} µs; {:.0f} µs", most.medianUs, most.p99Us, most.cpuUsPerWrite));
    }
}

} // namespace
} // namespace bench

/// With "instructions", counts the server's instructions per write instead of the usual rows, and with
/// "threads" shows each thread's part of a write's processor time at 2,000 matches: of each server
/// program named after it, or else of this build's. With "rows", the usual rows of each such program, with
/// "most" only those of its largest load, and with "wallet" only the row of its wallet writes.
int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    const std::vector<std::string> programs = argc > 2 ? std::vector<std::string>(argv + 2, argv + argc)
                                                       : std::vector<std::string>{ZIMO_SERVER_PROGRAM};
    if (mode == "instructions") {
        for (const std::string& program : programs)
            bench::countInstructions(program, 100, 10);
    } else if (mode == "threads") {
        bench::measureThreads(programs);
    } else if (mode == "rows") {
        for (const std::string& program : programs)
            bench::run(program);
    } else if (mode == "most") {
        bench::measureMost(programs);
    } else if (mode == "wallet") {
        for (const std::string& program : programs)
            bench::measureWalletWrites(program);
    } else {
        bench::run(ZIMO_SERVER_PROGRAM);
    }
}
