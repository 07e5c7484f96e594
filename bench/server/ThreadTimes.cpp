/*
 * Reads per-thread processor time and context switches from Linux's /proc, and prints what each
 * thread used between two such samples, divided by a number of writes. The counters are running
 * totals, so one sample says little: a caller takes one before the work and one after, and the
 * printing matches them by thread id.
 */
#include "server/ThreadTimes.h"

#include "Table.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace bench {

std::vector<ThreadTimes> threadTimes(pid_t process) {
    // The kernel counts in clock ticks: at 100 ticks a second, one tick is 10,000 µs, so short
    // bursts of work may not show.
    const double usPerTick = 1e6 / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::vector<ThreadTimes> threads;
    std::error_code error;
    const std::filesystem::path tasks = fmt::format("/proc/{}/task", process);
    // With `error` passed, a process whose folder cannot be opened gives an empty list, not an
    // exception.
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        ThreadTimes thread{.id = std::stoi(task.path().filename())};
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // The name is in parentheses and may hold spaces; utime and stime are the 14th and 15th fields.
        const size_t open = line.find('('), close = line.rfind(')');
        // A thread may end between the listing and the read; its line is then empty and it is left
        // out.
        if (open == std::string::npos || close == std::string::npos)
            continue;
        thread.name = line.substr(open + 1, close - open - 1);
        // Skips the parenthesis and the blank after it, so the stream starts at field 3.
        std::istringstream fields(line.substr(close + 2));
        std::string skipped;
        for (int field = 3; field < 14; ++field)
            fields >> skipped;
        double user = 0, system = 0;
        fields >> user >> system;
        thread.userUs = user * usPerTick;
        thread.systemUs = system * usPerTick;
        std::ifstream status(task.path() / "status");
        for (std::string entry; std::getline(status, entry);) {
            const size_t colon = entry.find(':');
            const double count = colon == std::string::npos ? 0 : std::atof(entry.c_str() + colon + 1);
            if (entry.starts_with("voluntary_ctxt_switches"))
                thread.switches += count;
            else if (entry.starts_with("nonvoluntary_ctxt_switches"))
                thread.switches += count, thread.involuntary = count;
        }
        threads.push_back(std::move(thread));
    }
    // Directory order is not guaranteed, and printThreadRows numbers threads from the first,
    // lowest id.
    std::ranges::sort(threads, {}, &ThreadTimes::id);
    return threads;
}

void printThreadRows(const std::string& program, const std::vector<ThreadTimes>& before,
                     const std::vector<ThreadTimes>& after, double writes) {
    ThreadTimes total;
    for (const ThreadTimes& now : after) {
        // A thread that started after the first sample has no baseline, so it is missing from the
        // total too.
        const auto then = std::ranges::find(before, now.id, &ThreadTimes::id);
        if (then == before.end())
            continue;
        // `writes` must not be zero. 30,000 µs over 4,000 writes becomes 7.5.
        const ThreadTimes used{now.id,
                               now.name,
                               (now.userUs - then->userUs) / writes,
                               (now.systemUs - then->systemUs) / writes,
                               (now.switches - then->switches) / writes,
                               (now.involuntary - then->involuntary) / writes};
        if (used.userUs + used.systemUs + used.switches == 0)
            continue;
        total.userUs += used.userUs;
        total.systemUs += used.systemUs;
        total.switches += used.switches;
        total.involuntary += used.involuntary;
        printRow(fmt::format("{}, thread {} ({}): user and system µs, switches per write", program,
                             now.id - after.front().id, used.name),
                 fmt::format("{:.1f}, {:.1f}; {:.2f} ({:.2f} involuntary)", used.userUs, used.systemUs,
                             used.switches, used.involuntary));
    }
    printRow(fmt::format("{}, all threads: user and system µs, switches per write", program),
             fmt::format("{:.1f}, {:.1f}; {:.2f} ({:.2f} involuntary)", total.userUs, total.systemUs,
                         total.switches, total.involuntary));
}

} // namespace bench
