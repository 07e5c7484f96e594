/*
 * Sets the previous log aside and installs a sink that stamps each line with the UTC time and
 * writes it to a new file, up to a size limit.
 */
#include "host/LogFile.h"

#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>

#include <fmt/chrono.h>
#include <fmt/core.h>

namespace host {

void keepLogIn(const std::string& file) {
    // On a first run there is nothing to rename, and the failure is ignored.
    std::rename(file.c_str(), (file + ".1").c_str());
    // Never closed: other threads may log while the process ends, and each line is flushed.
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (out)
        std::setvbuf(out, nullptr, _IOLBF, 0);

    long written = 0;
    engine::setLogSink([out, written](engine::LogLevel level, std::string_view line) mutable {
        if (level == engine::LogLevel::Warning)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        if (!out || written > maxLogBytes)
            return;
        const auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
        const std::string entry = fmt::format("{:%F %T} {}\n", now, line);
        // The entry that would pass the limit is counted but replaced by the notice; the count
        // then stays above the limit, so the notice appears once.
        written += static_cast<long>(entry.size());
        std::fputs(written > maxLogBytes ? "The log is full, and this run writes no more to it.\n"
                                         : entry.c_str(),
                   out);
    });
}

} // namespace host
