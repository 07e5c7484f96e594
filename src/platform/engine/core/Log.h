#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel {
    Note,    ///< For whoever looks into what happened.
    Warning, ///< For the user too: something is missing, broken or lost.
};

/// Writes one note to the log. Any thread may call it.
[[gnu::format(printf, 1, 2)]] void log(const char* format, ...);
/// Writes one warning or error to the log. Any thread may call it.
[[gnu::format(printf, 1, 2)]] void warn(const char* format, ...);

using LogSink = std::function<void(LogLevel level, std::string_view line)>;

/// Sends the log's lines to `sink`, one at a time. An empty sink restores standard error, which takes
/// every line.
void setLogSink(LogSink sink);

} // namespace engine
