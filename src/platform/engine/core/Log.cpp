#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct Destination {
    std::mutex mutex;
    LogSink sink;
};

// Never destroyed: other threads may log while the process ends.
Destination& destination() {
    static auto* instance = new Destination();
    return *instance;
}

[[gnu::format(printf, 2, 0)]] void write(LogLevel level, const char* format, va_list arguments) {
    std::array<char, 2048> line{};
    std::vsnprintf(line.data(), line.size(), format, arguments);

    // A line may quote a peer's text, which must not steer the terminal or forge another line.
    std::ranges::replace_if(
        line, [](char c) { return c > 0 && c < ' '; }, ' ');

    const std::scoped_lock lock(destination().mutex);
    if (destination().sink)
        destination().sink(level, line.data());
    else
        std::fprintf(stderr, "%s\n", line.data());
}

} // namespace

void log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    write(LogLevel::Note, format, arguments);
    va_end(arguments);
}

void warn(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    write(LogLevel::Warning, format, arguments);
    va_end(arguments);
}

void setLogSink(LogSink sink) {
    const std::scoped_lock lock(destination().mutex);
    destination().sink = std::move(sink);
}

} // namespace engine
