/*
 * Draws the shape of one run from its seed, and keeps the story of the run, each line stamped with
 * the time since the start and the move count.
 */
#include "soak/Run.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace soak {

// Members are initialised in the order of their declaration, so `random` is ready before `between`
// draws from it, and `kind` and `seatCount` before `table` needs them. Seed 7 gives 7 % 3 = 1, a
// table with computer seats.
Run::Run(std::uint32_t seed)
    : random(seed), kind(static_cast<Kind>(seed % 3)), seatCount(between(2, 4)),
      table(kind == WithComputers ? between(1, seatCount - 1) : seatCount, seed) {
    constexpr const char* kindNames[] = {"quick match", "computer seats", "room"};
    count(fmt::format("tables: {}, {} seats", kindNames[kind], seatCount));
    tell(fmt::format("{}: {} people, {} seats", kindNames[kind], table.devices.size(), seatCount));
}

void Run::tell(const std::string& event) {
    const double seconds = static_cast<double>(nowMs() - test::TestServer::startTimeMs) / 1000;
    story += fmt::format("{:9.2f} s  move {:3}  {}\n", seconds, table.audit.moveCount(), event);
}

void Run::fail(const std::string& event) {
    tell(event);
    ADD_FAILURE() << event;
}

} // namespace soak
