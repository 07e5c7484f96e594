#pragma once

#include "server/Load.h"

#include <ctime>

#include <sys/types.h>

namespace bench {

/// The processor time that a process has used so far, in microseconds.
inline double cpuUs(pid_t process) {
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &time) != 0)
        fail("the server is gone");
    return time.tv_sec * 1e6 + time.tv_nsec / 1e3;
}

} // namespace bench
