#pragma once

#include "support/table/Table.h"

#include <map>
#include <random>

namespace soak {

/// What the parts of one seed's run share: the table, the chances, and the record of what happened.
class Run {
public:
    enum Kind { QuickMatch, WithComputers, Room };

    explicit Run(std::uint32_t seed);

private:
    std::mt19937 random;

public:
    const Kind kind;
    const int seatCount;
    test::Table table;
    /// The room that the first device has last opened; empty while it has none.
    std::string roomId;

    std::int64_t nowMs() const { return table.nowMs(); }
    /// Both ends included.
    int between(int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); }
    bool chance(double probability) { return random() < probability * std::mt19937::max(); }

    /// Adds a line to the story that is told when the run fails.
    void tell(const std::string& event);
    /// Tells it, and fails the run.
    void fail(const std::string& event);
    void count(const std::string& what, int times = 1) { counts[what] += times; }

    std::string story;
    std::map<std::string, int> counts;
};

} // namespace soak
