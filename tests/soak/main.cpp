// zimo-soak SEED: seats a few people at a table, and lets them play online until their matches are over
// while things go wrong. It prints what it counted, as "NUMBER<tab>WHAT"; or, if a check fails or $ZIMO_LOG
// is set, the story of the run. Ledger.h says what is checked.

#include "soak/Faults.h"
#include "soak/Ledger.h"

#include <algorithm>

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sched.h>

namespace soak {
namespace {

constexpr std::int64_t longestRunMs = 6 * 3'600'000;
constexpr int coarseFrameMs = 1'000, fineFrameMs = 250, idleFrameMs = 60'000;

/// The threads of a table take turns, and hand over much faster on one core than between several.
void stayOnOneCore() {
    cpu_set_t cores{};
    CPU_SET(std::max(sched_getcpu(), 0), &cores);
    sched_setaffinity(0, sizeof cores, &cores);
}

void play(Run& run) {
    std::deque<Person> people;
    for (const int index : run.table.everybody())
        people.emplace_back(run, index);
    Faults faults(run, people);
    Ledger ledger(run, people);
    const auto step = [&](int frameMs) {
        run.table.frameMs = frameMs;
        faults.act();
        run.table.step();
        std::ranges::for_each(people, &Person::watchLine);
        ledger.check();
        std::ranges::for_each(people, &Person::act);
    };

    const std::int64_t deadlineMs = run.nowMs() + longestRunMs;
    while (!testing::Test::HasFailure()) {
        if (run.nowMs() > deadlineMs)
            return run.fail("the run does not end");
        if (!faults.areOver() || !ledger.owesNothing() || !std::ranges::all_of(people, &Person::isDone)) {
            step(faults.areFresh() ? fineFrameMs : coarseFrameMs);
        } else if (!ledger.areMatchesOver()) {
            // Nobody is left to play, so the server has to end the match by itself.
            step(idleFrameMs);
            if (run.table.isServerUp())
                run.table.server.runDue();
        } else if (faults.awaitMatchEnd()) {
            step(coarseFrameMs);
        } else {
            // What the devices still have to send must not upset the books either.
            run.table.server.losesNextAnswer = false;
            run.table.frameMs = coarseFrameMs;
            run.table.step(10);
            ledger.check();
            return ledger.close();
        }
    }
}

} // namespace
} // namespace soak

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        fmt::print(stderr, "Usage: zimo-soak SEED\n");
        return 2;
    }
    const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    soak::stayOnOneCore();
    auto run = std::make_unique<soak::Run>(seed);
    soak::play(*run);
    const std::string story = run->story;
    const auto counts = run->counts;
    run.reset(); // A device that ends badly fails the run too.

    const bool failed = testing::Test::HasFailure();
    if (failed || std::getenv("ZIMO_LOG"))
        fmt::print("{}", story);
    if (failed) {
        fmt::print("Seed {0} failed. To replay it: scripts/soak --seed {0} --matches 1\n", seed);
        return EXIT_FAILURE;
    }
    for (const auto& [what, number] : counts)
        fmt::print("{}\t{}\n", number, what);
}
