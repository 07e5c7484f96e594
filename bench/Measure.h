#pragma once

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include <fmt/core.h>
#include <unistd.h>

namespace bench {

/// How long `work` takes, by the wall clock.
template <class Work>
double millisecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double residentMegabytes(pid_t process) {
    double allPages = 0, residentPages = 0;
    std::ifstream(fmt::format("/proc/{}/statm", process)) >> allPages >> residentPages;
    return residentPages * getpagesize() / 1e6;
}

/// A figure taken from a game that went astray would be worthless.
inline void require(bool condition, std::string_view what) {
    if (!condition) {
        fmt::print(stderr, "The benchmark expected {}.\n", what);
        std::exit(EXIT_FAILURE);
    }
}

} // namespace bench
