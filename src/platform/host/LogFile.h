#pragma once

#include <string>

namespace host {

/// Keeps this run's log in `file`, and the run before's as `file` + ".1". Every line goes to the file, and
/// warnings also to standard error. A run writes at most `maxBytes` to it; should the file not open, only
/// the warnings are kept. For the one game that holds the data folder.
void keepLogIn(const std::string& file);

inline constexpr long maxLogBytes = 8L << 20;

} // namespace host
