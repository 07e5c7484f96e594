#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// Writes one line to the log. Any thread may call it.
[[gnu::format(printf, 1, 2)]] void log(const char* format, ...);

using LogSink = std::function<void(std::string_view line)>;

/// Sends the log's lines to `sink`, one at a time. An empty sink restores standard error.
void setLogSink(LogSink sink);

} // namespace engine
