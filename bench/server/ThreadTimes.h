#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace bench {

/// What one thread of a process has used so far, as the system counts it.
struct ThreadTimes {
    pid_t id = 0;
    std::string name;
    double userUs = 0;
    double systemUs = 0;
    double switches = 0; ///< Voluntary and involuntary together: each is a wake-up or a preemption.
    double involuntary = 0;
};

/// Every thread of `process`, oldest first. A thread that has ended is missing.
std::vector<ThreadTimes> threadTimes(pid_t process);

/// Prints a row for each thread that ran between the two samples, its part of each of `writes`.
void printThreadRows(const std::string& program, const std::vector<ThreadTimes>& before,
                     const std::vector<ThreadTimes>& after, double writes);

} // namespace bench
