/*
 * Prints benchmark results as rows of a Markdown table, flushed one by one, and picks from a set
 * of samples the percentile that such a row shows.
 */
#pragma once

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/core.h>

namespace bench {

/// A row without a goal is there to explain its neighbours.
inline void printRow(std::string_view measure, std::string_view result, std::string_view baseline = "",
                     std::string_view goal = "", std::optional<bool> met = std::nullopt) {
    fmt::print("| {} | {} | {} | {} | {} |\n", measure, result, baseline, goal,
               !met   ? ""
               : *met ? "yes"
                      : "no");
    std::fflush(stdout);
}

inline double percentile(std::vector<double> samples, size_t percent) {
    std::ranges::sort(samples);
    // The clamp lets 100 percent mean the largest sample. Empty samples make `at` throw.
    return samples.at(std::min(samples.size() * percent / 100, samples.size() - 1));
}

} // namespace bench
