#include "ParallelChoice.h"

#include <gtest/gtest.h>

#include <string>

using namespace gravitas;

namespace {

// Passes of a world whose shared pass takes `parallel` seconds and whose serial pass `serial`;
// returns the time they took in all.
double runPasses(ParallelChoice& choice, int passes, double serial, double parallel) {
    double total = 0.0;
    for (int k = 0; k < passes; ++k) {
        const bool shared = choice.next();
        const double took = shared ? parallel : serial;
        choice.record(shared, took, 1000);
        total += took;
    }
    return total;
}

// Whichever way is faster, and by however much, the passes take little more than that way
// alone: the slower way is tried more rarely the slower it is.
TEST(ParallelChoice, TakesTheFasterWayAndTriesTheOtherAtLittleCost) {
    struct Case {
        const char* name;
        double serial, parallel;
    } const cases[] = {
        {"shared five times as fast", 5.0, 1.0},
        {"shared slightly faster", 1.0, 0.9},
        {"shared slightly slower", 0.9, 1.0},
        {"shared 35 times as slow (busy machine)", 1.0, 35.0},
        {"shared 200 times as slow", 1.0, 200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParallelChoice choice;
        constexpr int kPasses = 20000;
        const double best = kPasses * std::min(c.serial, c.parallel);
        EXPECT_LE(runPasses(choice, kPasses, c.serial, c.parallel), 1.1 * best);
    }
}

// The first pass of each way only measures it: a world's first two passes take each way once,
// and neither way is found faster until both are measured.
TEST(ParallelChoice, FirstPassesMeasureEachWay) {
    ParallelChoice choice;
    EXPECT_TRUE(choice.next());
    choice.record(true, 30.0, 1000); // shared, on a busy machine
    EXPECT_FALSE(choice.serialFaster());
    EXPECT_FALSE(choice.next());
    choice.record(false, 1.0, 1000);
    EXPECT_TRUE(choice.serialFaster());
    EXPECT_FALSE(choice.next());
}

// When the load changes, the way that has become faster is taken within a bounded number of
// passes, however slow it measured before.
TEST(ParallelChoice, FollowsAChangeOfLoad) {
    ParallelChoice choice;
    runPasses(choice, 5000, 1.0, 1000.0); // busy: serial
    runPasses(choice, 5000, 5.0, 1.0);    // idle again: shared, once tried
    int shared = 0;
    for (int k = 0; k < 1000; ++k) {
        const bool s = choice.next();
        choice.record(s, s ? 1.0 : 5.0, 1000);
        shared += s;
    }
    EXPECT_GE(shared, 950);
}

} // namespace
