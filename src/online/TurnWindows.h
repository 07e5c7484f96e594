#pragma once

#include <algorithm>
#include <cstdint>

// How long a turn may still last, in milliseconds. The argument is the turn's start minus now, both by the
// server's clock; a start in the future counts as now.
//
// The device that plays the seat always runs out first, so the others step in only when it is silent.

namespace zimo {

inline constexpr std::int64_t rollTimeMs = 15'000;
inline constexpr std::int64_t turnLimitMs = 30'000;
inline constexpr std::int64_t claimTimeMs = 32'000;

/// For the device that plays the seat, before the roll.
constexpr std::int64_t rollWindowMs(std::int64_t startMinusNowMs) {
    return std::clamp<std::int64_t>(startMinusNowMs, -rollTimeMs, 0) + rollTimeMs;
}

/// A turn that is past its limit gets the whole length anew: whoever sees it so late has only just come.
constexpr std::int64_t renewingWindowMs(std::int64_t startMinusNowMs, std::int64_t lengthMs) {
    return startMinusNowMs > 0 || startMinusNowMs <= -turnLimitMs ? lengthMs : startMinusNowMs + lengthMs;
}

/// For the device that plays the seat, once the roll is known.
constexpr std::int64_t moveWindowMs(std::int64_t startMinusNowMs) {
    return renewingWindowMs(startMinusNowMs, turnLimitMs);
}

/// For every other device.
constexpr std::int64_t claimWindowMs(std::int64_t startMinusNowMs) {
    return renewingWindowMs(startMinusNowMs, claimTimeMs);
}

/// The keys of a request for the turn timer.
namespace timerKeys {
inline constexpr auto moveCount = "turnChanged", matchKey = "matchKey";
inline constexpr auto seconds = "nextClockTime", seat = "c_user";
} // namespace timerKeys

} // namespace zimo
